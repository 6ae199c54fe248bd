// What the plot draws, taken from the run's files as the plot script takes
// it: x and the eight solutions from T.dat (records of nine 10-character
// fields), the title from T.gnu's title line.  Plain arrays in, plain arrays
// out.
//
// campo('  5.00E-02') is 0.05; campo('  1.50-120') is 1.5e-120 (the
// three-digit exponent written without its letter).

import { latin1 } from './entrada.js';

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

/** The values m·10^k of three-digit m read so far, by (k + K_MIN)·1000 + m; NaN where none yet. */
const K_MIN = 400;
const K_MAX = 330;
const LIDOS = new Float64Array((K_MIN + K_MAX) * 1000).fill(NaN);

/** Exact powers of ten: a quotient or product of an integer by one is the correctly rounded value. */
const POTENCIAS = Array.from({ length: 23 }, (_, k) => Number('1e' + k));

/**
 * One field of T.dat read from its bytes: a sign, digits with a point, then
 * an exponent after E or D or (three digits) after its sign alone.  The
 * value is the decimal one rounded to a double, as Number() gives it.
 * @param {Uint8Array} b
 * @param {number} de first byte of the field
 * @param {number} ate one past its last
 * @returns {number}
 */
function campoDosBytes(b, de, ate) {
  let i = de;
  while (i < ate && b[i] === 32) i++;
  let negativo = false;
  if (b[i] === 45 || b[i] === 43) { negativo = b[i] === 45; i++; }
  let m = 0;
  let casas = 0;
  let ponto = false;
  for (; i < ate; i++) {
    const c = b[i];
    if (c >= 48 && c <= 57) { m = m * 10 + (c - 48); if (ponto) casas++; } else if (c === 46 && !ponto) ponto = true;
    else break;
  }
  if (i < ate && (b[i] === 69 || b[i] === 101 || b[i] === 68 || b[i] === 100)) i++;
  let e = 0;
  let eneg = false;
  if (b[i] === 45 || b[i] === 43) { eneg = b[i] === 45; i++; }
  for (; i < ate && b[i] >= 48 && b[i] <= 57; i++) e = e * 10 + (b[i] - 48);
  const k = (eneg ? -e : e) - casas;
  if (m >= 2 ** 53 || k < -22 || k > 22) {
    // beyond the exact powers of ten: the field's text as Number() reads it,
    // kept for the next field of the same digits and exponent (a large
    // T.dat holds each such pair many times over)
    const guardado = m < 1000 && k >= -K_MIN && k < K_MAX;
    const indice = (k + K_MIN) * 1000 + m;
    if (guardado && !Number.isNaN(LIDOS[indice])) return negativo ? -LIDOS[indice] : LIDOS[indice];
    let t = '';
    for (let j = de; j < ate; j++) t += String.fromCharCode(b[j]);
    const v = campo(t);
    if (guardado) LIDOS[indice] = Math.abs(v);
    return v;
  }
  const v = k < 0 ? m / POTENCIAS[-k] : m * POTENCIAS[k];
  return negativo ? -v : v;
}

/**
 * One field of T.dat as the program writes it, '  d.ddE+ee' or
 * ' -d.ddE-ee', read at its fixed places; any other field as
 * campoDosBytes reads it.  Nine fields a record and a million records: the
 * common form read without a loop is most of the time a large T.dat takes.
 * @param {Uint8Array} b
 * @param {number} de first byte of the field (ten bytes)
 * @returns {number}
 */
function campoDoPrograma(b, de) {
  const sinal = b[de + 1];
  const d0 = b[de + 2] - 48, d1 = b[de + 4] - 48, d2 = b[de + 5] - 48, e0 = b[de + 8] - 48, e1 = b[de + 9] - 48;
  if (b[de] === 32 && (sinal === 32 || sinal === 45) && b[de + 3] === 46 && b[de + 6] === 69 &&
      (b[de + 7] === 43 || b[de + 7] === 45) && d0 >>> 0 <= 9 && d1 >>> 0 <= 9 && d2 >>> 0 <= 9 && e0 >>> 0 <= 9 && e1 >>> 0 <= 9) {
    // the value m·10^k, m of three digits: a quotient or product by an exact power of ten
    const k = (b[de + 7] === 45 ? -(e0 * 10 + e1) : e0 * 10 + e1) - 2;
    if (k >= -22 && k <= 22) {
      const m = d0 * 100 + d1 * 10 + d2;
      const v = k < 0 ? m / POTENCIAS[-k] : m * POTENCIAS[k];
      return sinal === 45 ? -v : v;
    }
  }
  return campoDosBytes(b, de, de + 10);
}

/**
 * T.dat's nine columns as arrays of numbers, one element a record.
 * @param {Uint8Array} bytes
 * @returns {Float64Array[]}
 */
export function leTdat(bytes) {
  // the program's records: nine fields of ten characters and CR LF, read
  // without looking for the line ends
  const R = 92;
  if (bytes.length % R === 0 && bytes.length > 0) {
    const n = bytes.length / R;
    let uniforme = true;
    for (let r = 0; r < n && uniforme; r++) uniforme = bytes[r * R + 90] === 13 && bytes[r * R + 91] === 10;
    if (uniforme) {
      const colunas = Array.from({ length: 9 }, () => new Float64Array(n));
      // record by record: the bytes are read once, in order
      const [c0, c1, c2, c3, c4, c5, c6, c7, c8] = colunas;
      for (let r = 0, de = 0; r < n; r++, de += R) {
        c0[r] = campoDoPrograma(bytes, de);
        c1[r] = campoDoPrograma(bytes, de + 10);
        c2[r] = campoDoPrograma(bytes, de + 20);
        c3[r] = campoDoPrograma(bytes, de + 30);
        c4[r] = campoDoPrograma(bytes, de + 40);
        c5[r] = campoDoPrograma(bytes, de + 50);
        c6[r] = campoDoPrograma(bytes, de + 60);
        c7[r] = campoDoPrograma(bytes, de + 70);
        c8[r] = campoDoPrograma(bytes, de + 80);
      }
      return colunas;
    }
  }
  // count the records first, so that each column is allocated once
  let n = 0;
  for (let i = bytes.indexOf(10); i >= 0; i = bytes.indexOf(10, i + 1)) n++;
  if (bytes.length > 0 && bytes[bytes.length - 1] !== 10) n++;
  const colunas = Array.from({ length: 9 }, () => new Float64Array(n));
  let r = 0;
  for (let inicio = 0; inicio < bytes.length && r < n; r++) {
    let fim = bytes.indexOf(10, inicio);
    if (fim < 0) fim = bytes.length;
    if (bytes[fim - 1] === 13) fim--;
    for (let c = 0; c < 9; c++) colunas[c][r] = campoDosBytes(bytes, Math.min(fim, inicio + 10 * c), Math.min(fim, inicio + 10 * c + 10));
    inicio = bytes.indexOf(10, fim) + 1 || bytes.length;
  }
  return colunas.map((c) => (c.length === r ? c : c.slice(0, r)));
}

/**
 * The plot's title: the quoted text of T.gnu's "set title '…'" line, or of
 * the title of a study's "set multiplot … title '…'" (an apostrophe doubled
 * inside stands for one), without trailing blanks; the
 * whole rest of the line where a long title has lost its closing quote.
 * @param {Uint8Array} bytes
 * @returns {string}
 */
export function tituloDoTgnu(bytes) {
  const texto = latin1(bytes);
  const linhas = texto.split('\n').map((l) => l.replace(/\r$/, ''));
  for (let k = linhas.length - 1; k >= 0; k--) {
    const m = /^set (?:title|multiplot\b.*?\btitle) '(.*)$/.exec(linhas[k]);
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
    // a title given as a null value is zero bytes in the files: blank on screen
    return t.replace(/\0/g, ' ').trimEnd();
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

/**
 * The iterative schemes that stopped at itmax without converging, from the
 * listing's iteration lines: each with its iterations and the final change
 * of T(N), as the listing writes them.  The iterations exceed itmax only
 * when the change was still above tol after the last one.
 * @param {Uint8Array} listagem the listing's bytes (the lines are near its start)
 * @param {number} itmax
 * @returns {{esquema: string, iteracoes: number, variacao: string}[]}
 */
export function naoConvergidos(listagem, itmax) {
  let texto = '';
  const inicio = listagem.subarray(0, 8192);
  for (let i = 0; i < inicio.length; i++) texto += String.fromCharCode(inicio[i]);
  const r = [];
  const linha = /Número de iterações para o (\S+) =\s*(\d+)\r?\n\s*Variação final em T\(N\) entre iterações sucessivas =\s*(\S+)/g;
  for (const m of texto.matchAll(linha)) {
    if (Number(m[2]) > itmax) r.push({ esquema: m[1], iteracoes: Number(m[2]), variacao: m[3] });
  }
  return r;
}

/**
 * The analytic solution T(x) = (exp(Pe x) - 1) / (exp(Pe) - 1) on [0, 1],
 * written so that no exponential overflows at any Pe the program takes
 * (for Pe > 0 as exp(Pe (x - 1)) (1 - exp(-Pe x)) / (1 - exp(-Pe))).
 * analitica(1, 0.5) is about 0.3775.
 * @param {number} pe
 * @param {number} x
 */
export function analitica(pe, x) {
  if (pe > 0) return Math.exp(pe * (x - 1)) * Math.expm1(-pe * x) / Math.expm1(-pe);
  return Math.expm1(pe * x) / Math.expm1(pe);
}
