// What the plot draws, taken from the run's files as the plot script takes
// it: x and the eight solutions from T.dat (records of nine 10-character
// fields), the title from T.gnu's title line.  Plain arrays in, plain arrays
// out.
//
// campo('  5.00E-02') is 0.05; campo('  1.50-120') is 1.5e-120 (the
// three-digit exponent written without its letter).

/** The curves of T.dat's columns 2 to 9, in column order. */
export const CURVAS = ['Analítico', 'UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick'];

/**
 * One field of T.dat.
 * @param {string} t
 * @returns {number}
 */
export function campo(t) {
  const s = t.trim();
  if (/[eEdD]/.test(s)) return Number(s.replace(/[dD]/, 'e'));
  const k = Math.max(s.lastIndexOf('+'), s.lastIndexOf('-'));
  if (k > 0) return Number(s.slice(0, k) + 'e' + s.slice(k));
  return Number(s);
}

/**
 * T.dat's nine columns as arrays of numbers, one element a record.
 * @param {Uint8Array} bytes
 * @returns {Float64Array[]}
 */
export function leTdat(bytes) {
  const texto = new TextDecoder('latin1').decode(bytes);
  // count the records first, so that each column is allocated once
  let n = 0;
  for (let i = texto.indexOf('\n'); i >= 0; i = texto.indexOf('\n', i + 1)) n++;
  if (texto.length > 0 && !texto.endsWith('\n')) n++;
  const colunas = Array.from({ length: 9 }, () => new Float64Array(n));
  let r = 0;
  for (let inicio = 0; inicio < texto.length && r < n; r++) {
    let fim = texto.indexOf('\n', inicio);
    if (fim < 0) fim = texto.length;
    for (let c = 0; c < 9; c++) colunas[c][r] = campo(texto.slice(inicio + 10 * c, Math.min(fim, inicio + 10 * c + 10)));
    inicio = fim + 1;
  }
  return colunas.map((c) => (c.length === r ? c : c.slice(0, r)));
}

/**
 * The plot's title: the quoted text of T.gnu's "set title '…'" line (an
 * apostrophe doubled inside stands for one), without trailing blanks; the
 * whole rest of the line where a long title has lost its closing quote.
 * @param {Uint8Array} bytes
 * @returns {string}
 */
export function tituloDoTgnu(bytes) {
  const texto = new TextDecoder('latin1').decode(bytes);
  const linhas = texto.split('\n').map((l) => l.replace(/\r$/, ''));
  for (let k = linhas.length - 1; k >= 0; k--) {
    const m = /^set title '(.*)$/.exec(linhas[k]);
    if (!m) continue;
    let t = '';
    const s = m[1];
    for (let j = 0; j < s.length; j++) {
      if (s[j] === "'") {
        if (s[j + 1] === "'") { t += "'"; j++; continue; }
        break;
      }
      t += s[j];
    }
    return t.trimEnd();
  }
  return '';
}

/**
 * The records a scheme's markers are drawn at between two indices, as the
 * plot script picks them: every record when there are at most `alvo`, else
 * the first and last twenty and every s-th between them, s odd so that
 * node-to-node wiggles still show.
 * @param {number} de   first index
 * @param {number} ate  last index (inclusive)
 * @param {number} alvo about how many records to draw
 * @returns {number[]}
 */
export function registrosDesenhados(de, ate, alvo) {
  const n = ate - de + 1;
  /** @type {number[]} */
  const r = [];
  if (n <= 0) return r;
  let s = Math.floor(n / alvo);
  if (s <= 1) {
    for (let i = de; i <= ate; i++) r.push(i);
    return r;
  }
  s += 1 - (s % 2);
  const a = Math.min(20, n);
  for (let i = de; i < de + a; i++) r.push(i);
  for (let i = de + a; i <= ate - 20; i += s) r.push(i);
  for (let i = Math.max(de + a, ate - 19); i <= ate; i++) if (r[r.length - 1] !== i) r.push(i);
  return r;
}
