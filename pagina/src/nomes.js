// Names in the run's folder, and download names.  A name that begins with
// '/', has a '..' component or is '.' would leave the run's folder or name
// it: the program refuses such a case name in the page (its report names
// it), and the page refuses such a file name or a link's case name first.
//
// foraDaPasta('../x') and foraDaPasta('/x') are true; foraDaPasta('sub/res')
// is false.
//
// Download names.  A file keeps its bytes and its name in the run's folder;
// only the name a browser saves it under is changed, where the name holds
// what a browser or an operating system refuses.
//
// nomeParaBaixar('a:b') is 'a_b'; nomeParaBaixar('casos/a1') is 'casos_a1';
// nomeParaBaixar('CON') is '_CON'; nomeParaBaixar('teste1') is 'teste1'.

const RESERVADOS = /^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\..*)?$/i;

/**
 * @param {string} nome the file's name in the run's folder
 * @returns {string}
 */
export function nomeParaBaixar(nome) {
  // eslint-disable-next-line no-control-regex
  let n = nome.replace(/[\x00-\x1f\x7f<>:"/\\|?*%]/g, '_').trim().replace(/[. ]+$/, '');
  n = n.replace(/^\.+/, '_');
  if (n === '') n = 'arquivo';
  if (RESERVADOS.test(n)) n = '_' + n;
  return n;
}

/**
 * Whether a name (a trailing '/' for a folder allowed) would leave the run's folder or name it.
 * @param {string} nome
 */
export function foraDaPasta(nome) {
  const n = nome.replace(/(.)\/$/, '$1');
  return n.startsWith('/') || n === '.' || n.split('/').includes('..');
}
