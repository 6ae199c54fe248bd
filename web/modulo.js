// The page's interface to the program: executa(arquivos, opcoes) runs one
// case in a fresh folder of the module's in-memory file system and returns
// what the run left (web/README.md is the contract).  Appended to the
// module's own code (emcc --post-js), so FS and the exports are in scope.
//
// The run's host (Module.anfitriao, read by src/platform/web.js) collects
// the command lines, the error report and the window title, and gives the
// clock; each command returns at once.  The program's main is called
// directly (web/comum.js); a failed run returns its status from main like a
// good one (src/platform/web_entrada.cpp), its stack unwound.

/** The folder every run works in, made anew for each run. */
var vs_pasta_da_execucao = '/execucao';

// A file in memory is one array (MEMFS: node.contents, of which the first
// node.usedBytes bytes are the file, zeros after them).  As written it grows
// to a new array, the old one copied: emscripten's own rule adds an eighth
// beyond 1 MiB, so that a 120 MB listing written in 1 MiB pieces was copied
// some forty times over.  Here a file doubles up to 16 MiB, then moves once
// into a resizable buffer that grows in place (its memory reserved, taken as
// written), so that its bytes are never copied again: the run hands that
// buffer on as it is (vs_conteudo).  Smaller files stay in arrays of fixed
// length, which every browser interface takes (a TextDecoder or a Blob
// takes no view of a resizable buffer): only the large ones are resizable.
var vs_grande = 16 * 1024 * 1024;
/** The most a resizable buffer may grow to: the module's files are below 4 GiB. */
var vs_maximo = 4294967295;

MEMFS.expandFileStorage = function (node, capacidade) {
  capacidade >>>= 0;
  var antes = node.contents ? node.contents.length : 0;
  if (antes >= capacidade) return;
  capacidade = Math.max(capacidade, Math.min(2 * antes, vs_maximo), 256);
  var velho = node.contents, usados = node.usedBytes;
  if (velho && velho.buffer && velho.buffer.resizable && velho.buffer !== HEAP8.buffer) {
    velho.buffer.resize(capacidade);
    return;
  }
  var novo = capacidade > vs_grande
    ? new Uint8Array(new ArrayBuffer(capacidade, {maxByteLength: vs_maximo}))
    : new Uint8Array(capacidade);
  if (usados > 0) novo.set(velho.subarray(0, usados), 0);
  node.contents = novo;
};

function vs_apaga(caminho) {
  var st;
  try {
    st = FS.lstat(caminho);
  } catch (e) {
    return;
  }
  if (FS.isDir(st.mode)) {
    FS.readdir(caminho).forEach(function (nome) {
      if (nome !== '.' && nome !== '..') vs_apaga(caminho + '/' + nome);
    });
    FS.rmdir(caminho);
  } else {
    FS.unlink(caminho);
  }
}

function vs_cria_pastas(caminho) {
  var feito = '';
  caminho.split('/').forEach(function (parte) {
    if (parte === '') return;
    feito += '/' + parte;
    try {
      FS.mkdir(feito);
    } catch (e) {
      if (!FS.isDir(FS.stat(feito).mode)) throw e;
    }
  });
}

/**
 * The run's folder made anew with 'arquivos' in it (names checked first).
 * @param {Object<string, ?Uint8Array>} arquivos
 * @return {string} the folder
 */
function vs_prepara_pasta(arquivos) {
  Object.keys(arquivos).forEach(function (nome) {
    var fora = vs_fora_da_pasta(nome);
    if (fora) throw new TypeError(fora);
  });
  var pasta = vs_pasta_da_execucao;
  vs_apaga(pasta);
  FS.mkdir(pasta);
  Object.keys(arquivos).forEach(function (nome) {
    var caminho = pasta + '/' + nome;
    if (nome.endsWith('/')) {
      vs_cria_pastas(caminho);
    } else {
      vs_cria_pastas(caminho.slice(0, caminho.lastIndexOf('/')));
      FS.writeFile(caminho, arquivos[nome]);
    }
  });
  return pasta;
}

/**
 * A file's bytes as a Uint8Array of their own: a view of the file's array
 * itself when nothing else holds it (the run's folder is removed
 * afterwards), else one copy of the file's part.  A view from the start of
 * its own buffer is what a worker can hand on without a copy; a resizable
 * one keeps the room it grew to, as a view of the file's length.  A file
 * written at once holds a copy of the program's memory as the memory's
 * view has it, an Int8Array: its bytes are taken as they are, unsigned.
 */
function vs_conteudo(no) {
  var c = no.contents, n = no.usedBytes;
  if (!c || n === 0) return new Uint8Array(0);
  if (!ArrayBuffer.isView(c)) return new Uint8Array(c.slice(0, n));
  var proprio = c.BYTES_PER_ELEMENT === 1 && c.byteOffset === 0 && c.buffer !== HEAP8.buffer;
  if (proprio && (c.buffer.resizable || (c.buffer.byteLength === c.length && c.length === n)))
    return new Uint8Array(c.buffer, 0, n);
  return new Uint8Array(c.buffer.slice(c.byteOffset, c.byteOffset + n));
}

/** Every file and folder under 'pasta', by names relative to it. */
function vs_le_pasta(pasta, prefixo, saida) {
  FS.readdir(pasta + '/' + prefixo).sort().forEach(function (nome) {
    if (nome === '.' || nome === '..') return;
    var relativo = prefixo + nome;
    var st = FS.lstat(pasta + '/' + relativo);
    if (FS.isDir(st.mode)) {
      saida[relativo + '/'] = null;
      vs_le_pasta(pasta, relativo + '/', saida);
    } else if (FS.isFile(st.mode)) {
      saida[relativo] = vs_conteudo(FS.lookupPath(pasta + '/' + relativo).node);
    }
  });
  return saida;
}

/** "YYYY-MM-DD HH:MM:SS" local as the eight parts of the clock. */
function vs_partes_do_relogio(agora) {
  var m = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})$/.exec(agora);
  if (!m) throw new Error('opcoes.agora: not "YYYY-MM-DD HH:MM:SS": ' + agora);
  var n = m.slice(1).map(Number);
  var local = new Date(n[0], n[1] - 1, n[2], n[3], n[4], n[5]);
  return [n[0], n[1], n[2], -local.getTimezoneOffset(), n[3], n[4], n[5], 0];
}

/**
 * Why a name of 'arquivos' would leave the run's folder (the rule the
 * program applies to its case name here, src/platform/web.cpp), or ''.
 */
function vs_fora_da_pasta(nome) {
  var partes = nome.replace(/\/$/, '').split('/');
  if (nome.charAt(0) === '/' || nome === '.' || nome === './' || partes.indexOf('..') >= 0)
    return 'arquivos["' + nome + '"]: a name outside the run\'s folder';
  return '';
}

/** The schemes in the order of the program's rows (src/platform/web_linhas.cpp). */
var vs_esquemas = ['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick'];

/**
 * The rows each scheme's solution satisfies, from the program's module
 * entry vs_web_linhas on the run's folder (the current folder): volume 0
 * for every volume, else that volume alone.  {N, primeiro, esquemas: [{nome,
 * solucoes, iteracao, aW, aP, aE, b, TW, TP, TE}]}, each of the last seven a
 * Float64Array of one number per volume given from 'primeiro' on; or {erro}
 * with the report.  Only the program's module has the entry.
 */
function vs_linhas(volume) {
  var f = Module['_vs_web_linhas'];
  if (typeof f !== 'function') return {erro: 'run-time error: this module has no rows of the schemes\n'};
  var p = f(volume);
  if (!p) return {erro: UTF8ToString(Module['_vs_web_linhas_erro']())};
  var h = HEAPF64.subarray(p >> 3);
  var n = h[1], k = 3;
  var r = {N: h[0], primeiro: h[2], esquemas: []};
  var nomes = ['aW', 'aP', 'aE', 'b', 'TW', 'TP', 'TE'];
  vs_esquemas.forEach(function (nome) {
    var e = {nome: nome, solucoes: h[k], iteracao: h[k + 1]};
    k += 2;
    nomes.forEach(function (c) {
      e[c] = new Float64Array(n);
    });
    for (var i = 0; i < n; ++i, k += 7)
      for (var j = 0; j < 7; ++j) e[nomes[j]][i] = h[k + j];
    r.esquemas.push(e);
  });
  r.mediaAnalitica = h[k++];
  r.esquemas.forEach(function (e) {
    e.media = h[k];
    e.maiorErro = h[k + 1];
    e.volumeDoMaiorErro = h[k + 2];
    k += 3;
  });
  r.analitica = new Float64Array(h.subarray(k, k + n));
  k += n;
  ['TVD', 'ADS'].forEach(function (nome) {
    var m = h[k++];
    r['faces' + nome] = {r: new Float64Array(h.subarray(k, k + m)), psi: new Float64Array(h.subarray(k + m, k + 2 * m))};
    k += 2 * m;
  });
  return r;
}

/**
 * The extra schemes' solutions on the case in the run's folder (the
 * current folder), from the program's module entry vs_web_extras: 'nomes'
 * as the studies take them ('hibrido', 'sweby:1.5').  [{nome, iterativo,
 * iteracao, convergiu, solucoes, T}] in their order, T a Float64Array of N,
 * with 'linhas' also the rows T satisfies, aW, aP, aE and b, each a
 * Float64Array of N; or {erro} with the report.  Only the program's module
 * has the entry.
 */
function vs_extras(nomes, linhas) {
  var f = Module['_vs_web_extras'];
  if (typeof f !== 'function') return {erro: 'run-time error: this module has no extra schemes\n'};
  var b = vs_bytes_latin1(nomes.join(','));
  var lista = _malloc(b.length + 1);
  HEAPU8.set(b, lista);
  HEAPU8[lista + b.length] = 0;
  var p;
  try {
    p = f(lista, linhas ? 1 : 0);
  } finally {
    _free(lista);
  }
  if (!p) return {erro: UTF8ToString(Module['_vs_web_extras_erro']())};
  var h = HEAPF64.subarray(p >> 3);
  var k = 2, N = h[1], r = [];
  var parte = function () {
    var a = new Float64Array(h.subarray(k, k + N));
    k += N;
    return a;
  };
  nomes.forEach(function (nome) {
    var e = {nome: nome, iterativo: h[k] === 1, iteracao: h[k + 1], convergiu: h[k + 2] === 1, solucoes: h[k + 3]};
    k += 4;
    e.T = parte();
    if (linhas) {
      e.aW = parte();
      e.aP = parte();
      e.aE = parte();
      e.b = parte();
    }
    r.push(e);
  });
  return r;
}

/**
 * What the program writes to its error output during a run, when that is
 * collected: a study refusing its command line says why there (status 2).
 */
var vs_saida_de_erro = null;
var vs_err_do_modulo = err;
err = function (texto) {
  if (vs_saida_de_erro !== null) vs_saida_de_erro += texto + '\n';
  else vs_err_do_modulo(texto);
};

/**
 * @param {Object<string, ?Uint8Array>} arquivos
 * @param {{agora?: string, argumento?: string, argumentos?: string[],
 *          aoComando?: function(string), linhas?: (boolean|number),
 *          extras?: string[]}=} opcoes
 */
Module['executa'] = function (arquivos, opcoes) {
  opcoes = opcoes || {};
  var l = opcoes.linhas;
  if (!(l === undefined || typeof l === 'boolean' || (Number.isInteger(l) && l >= 1 && l <= 2147483647)))
    throw new TypeError('opcoes.linhas: true, false or a volume\'s number');
  var x = opcoes.extras;
  if (!(x === undefined || (Array.isArray(x) && x.every(function (n) {
    return typeof n === 'string' && /^[^,\0]+$/.test(n) && !/[^\x01-\xff]/.test(n);
  }))))
    throw new TypeError('opcoes.extras: an array of the extra schemes\' names');
  var pasta = vs_prepara_pasta(arquivos);
  var r = {status: -1, erro: '', comandos: [], arquivos: {}, titulo: ''};
  var relogio = opcoes.agora !== undefined ? vs_partes_do_relogio(opcoes.agora) : null;
  Module['anfitriao'] = {
    comando: function (linha) {
      r.comandos.push(linha);
      if (opcoes.aoComando) opcoes.aoComando(linha);
    },
    relato: function (texto) {
      r.erro += texto;
    },
    titulo: function (texto) {
      r.titulo = texto;
    },
    agora: function () {
      return relogio;
    },
    // the run's folder is all that is read back: the program refuses a
    // case name outside it
    pastaPropria: function () {
      return true;
    },
  };
  FS.chdir(pasta);
  vs_saida_de_erro = '';
  try {
    r.status = vs_chama_main(opcoes.argumentos !== undefined ? opcoes.argumentos
                             : opcoes.argumento !== undefined ? [opcoes.argumento] : []);
    // a command line refused: the program's own message, from its error output
    if (r.status === 2 && r.erro === '') r.erro = vs_saida_de_erro;
    vs_saida_de_erro = null;
    if (r.status === 0 && opcoes.linhas !== undefined && opcoes.linhas !== false)
      r.linhas = vs_linhas(opcoes.linhas === true ? 0 : opcoes.linhas);
    if (r.status === 0 && x !== undefined && x.length > 0) r.extras = vs_extras(x, opcoes.linhas === true);
  } finally {
    vs_saida_de_erro = null;
    Module['anfitriao'] = undefined;
    FS.chdir('/');
  }
  r.arquivos = vs_le_pasta(pasta, '', {});
  vs_apaga(pasta);
  return r;
};

/**
 * The rows executa's opcoes.linhas gives after a good run, of the case in
 * 'arquivos' (its veltrasond.ent), without the run: so that a page can
 * have a large mesh's rows computed by a second instance while the first
 * runs the case.  volume 0 for every volume, else that one; {erro} with the
 * report when the case cannot give them.  Nothing is left in the file
 * system.
 * @param {Object<string, ?Uint8Array>} arquivos
 * @param {number} volume
 */
Module['linhas'] = function (arquivos, volume) {
  if (!(Number.isInteger(volume) && volume >= 0 && volume <= 2147483647))
    throw new TypeError('volume: 0 or a volume\'s number');
  var pasta = vs_prepara_pasta(arquivos);
  // nothing of a run's host is used: the rows read the input alone
  Module['anfitriao'] = {
    comando: function () {},
    relato: function () {},
    titulo: function () {},
    agora: function () {
      return null;
    },
    pastaPropria: function () {
      return true;
    },
  };
  FS.chdir(pasta);
  try {
    return vs_linhas(volume);
  } finally {
    Module['anfitriao'] = undefined;
    FS.chdir('/');
    vs_apaga(pasta);
  }
};
