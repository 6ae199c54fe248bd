// The text of veltrasond.ent and its seven values, for the form beside the
// editor.  The program's own reader decides what a run reads; this module
// only finds each value's place in the text so that the form can show it and
// a form edit can replace it in place, keeping the record's comment.
//
// A value is looked for, as the program looks for it, from the start of the
// record after the previous value's record, skipping records that hold only
// blanks; it is a quoted text ('…' or "…", the quote doubled inside) or runs
// to the first blank, comma or slash.  decompoe('teste1  caso\n10\n') gives
// [{campo:'caso', linha:0, inicio:0, fim:6, valor:'teste1', citado:false},
//  {campo:'N', linha:1, inicio:0, fim:2, valor:'10', citado:false}].

/** The seven values in their reading order. */
export const CAMPOS = /** @type {const} */ (['caso', 'N', 'Pe', 'alfa', 'itmax', 'tol', 'titulo']);

/** @typedef {typeof CAMPOS[number]} Campo */

/**
 * One value found in the text.
 * @typedef {object} Registro
 * @property {Campo} campo
 * @property {number} linha  the record, counted from 0
 * @property {number} inicio the value's first character in its record
 * @property {number} fim    one past its last (closing quote included)
 * @property {string} valor  the value, unquoted
 * @property {boolean} citado whether it was written in quotes
 * @property {boolean} [aberto] a quote its record does not close: the program
 *   reads the records after it as part of the text, and the values after it
 *   are not found
 */

/**
 * The records of a text, line ends (LF or CR LF) dropped.
 * @param {string} texto
 * @returns {string[]}
 */
export function linhas(texto) {
  return texto.split('\n').map((l) => (l.endsWith('\r') ? l.slice(0, -1) : l));
}

/**
 * Finds the seven values; fewer when the text ends first.
 * @param {string} texto
 * @returns {Registro[]}
 */
export function decompoe(texto) {
  const ls = linhas(texto);
  /** @type {Registro[]} */
  const achados = [];
  let linha = 0;
  for (const campo of CAMPOS) {
    while (linha < ls.length && /^[ \t]*$/.test(ls[linha])) linha++;
    if (linha >= ls.length) break;
    const l = ls[linha];
    const inicio = l.search(/[^ \t]/);
    const c = l[inicio];
    let fim;
    let valor;
    let citado = false;
    let aberto = false;
    if (c === "'" || c === '"') {
      citado = true;
      valor = '';
      let j = inicio + 1;
      for (;;) {
        if (j >= l.length) { aberto = true; break; }
        if (l[j] === c) {
          if (l[j + 1] === c) { valor += c; j += 2; continue; }
          j++;
          break;
        }
        valor += l[j++];
      }
      fim = j;
    } else {
      const m = /^[^ \t,/]*/.exec(l.slice(inicio));
      valor = m ? m[0] : '';
      fim = inicio + valor.length;
    }
    achados.push({ campo, linha, inicio, fim, valor, citado, ...(aberto ? { aberto } : {}) });
    if (aberto) break;
    linha++;
  }
  return achados;
}

/**
 * How a value is written in the file: texts in apostrophes when they hold a
 * blank, comma, slash or quote or are empty (unquoted they would be cut or
 * read as null), numbers as given.
 * @param {Campo} campo
 * @param {string} valor
 * @returns {string}
 */
export function escreveValor(campo, valor) {
  const texto = campo === 'caso' || campo === 'titulo';
  if (texto && (valor === '' || /[ \t,/'"*]/.test(valor))) return "'" + valor.replaceAll("'", "''") + "'";
  return valor;
}

/**
 * The text with one value replaced, the rest of its record kept: a comment
 * after it stays in its column while the blanks before it allow.  A value the
 * text does not yet reach is added as new records at its end.
 * @param {string} texto
 * @param {Campo} campo
 * @param {string} valor
 * @returns {string}
 */
export function substitui(texto, campo, valor) {
  const novo = escreveValor(campo, valor);
  const regs = decompoe(texto);
  const r = regs.find((x) => x.campo === campo);
  const fimDeLinha = texto.includes('\r\n') || texto === '' ? '\r\n' : '\n';
  if (!r) {
    let t = texto;
    if (t !== '' && !t.endsWith('\n')) t += fimDeLinha;
    for (let k = regs.length; k < CAMPOS.length; k++) {
      const c = CAMPOS[k];
      t += (c === campo ? novo : escreveValor(c, padrao[c])) + fimDeLinha;
      if (c === campo) break;
    }
    return t;
  }
  return substituiTrecho(texto, r.linha, r.inicio, r.fim, novo);
}

/**
 * The text with the characters inicio..fim of one record replaced by novo,
 * the rest of the record kept: a comment after it stays in its column while
 * the blanks before it allow (a comma or slash right after the value stays
 * right after it).
 * @param {string} texto
 * @param {number} linha the record, from 0
 * @param {number} inicio
 * @param {number} fim
 * @param {string} novo
 * @returns {string}
 */
export function substituiTrecho(texto, linha, inicio, fim, novo) {
  const partes = texto.split('\n');
  const l = partes[linha];
  let resto = l.slice(fim);
  const brancos = /^[ \t]*/.exec(resto)?.[0].length ?? 0;
  const comentario = resto.slice(brancos);
  if (brancos > 0 && comentario !== '' && comentario !== '\r') {
    const coluna = fim + brancos;
    const falta = coluna - (inicio + novo.length);
    resto = ' '.repeat(Math.max(1, falta)) + comentario;
  }
  partes[linha] = l.slice(0, inicio) + novo + resto;
  return partes.join('\n');
}

/**
 * A decimal comma after a value, as the program's hint finds it: the value
 * ended at a comma that digits follow.  The program's sentence for it, or ''.
 * "0,5 alfa" gives "write 0.5, not 0,5: a comma ends the value".
 * @param {string} registro the record's text
 * @param {Registro} r the value found in it
 * @returns {string}
 */
export function virgulaDecimal(registro, r) {
  if (r.citado || r.fim <= r.inicio || registro[r.fim] !== ',' || !/[0-9]/.test(registro[r.fim + 1] ?? '')) return '';
  const escrito = registro.slice(r.inicio).match(/^[^ \t,/]*,[^ \t,/]*/)?.[0] ?? '';
  const certo = r.valor + '.' + escrito.slice(r.valor.length + 1);
  return Number.isNaN(numero(certo))
    ? 'a comma ends the value, so ' + escrito + ' is read as ' + r.valor + ': write the number with a decimal point and no comma'
    : 'write ' + certo + ', not ' + escrito + ': a comma ends the value';
}

/** The values of the example, also used to fill records the text lacks. */
export const padrao = /** @type {Record<Campo, string>} */ ({
  caso: 'teste1', N: '10', Pe: '1.0', alfa: '0.25', itmax: '100', tol: '1.0d-10', titulo: 'Caso de teste',
});

/**
 * A number as the program reads it, for the form's live figures (Pe/N);
 * NaN where the program would not read a number.  The exponent letter may be
 * E or D.
 * @param {string} t
 * @returns {number}
 */
export function numero(t) {
  if (!/^[+-]?(\d+\.?\d*|\.\d+)([eEdDqQ][+-]?\d+)?$/.test(t)) return NaN;
  return Number(t.replace(/[dDqQ]/, 'e'));
}

/**
 * A whole number as the program reads it, or NaN.
 * @param {string} t
 * @returns {number}
 */
export function inteiro(t) {
  return /^[+-]?\d+$/.test(t) ? Number(t) : NaN;
}

/**
 * The text as the bytes of the file: Latin-1, every line ended by CR LF.
 * A character Latin-1 cannot hold is refused with its line (from 1), since it
 * would otherwise reach the program altered.
 * @param {string} texto
 * @returns {{bytes: Uint8Array} | {linha: number, caractere: string}}
 */
export function paraBytes(texto) {
  const t = texto.replace(/\r?\n/g, '\r\n');
  const bytes = new Uint8Array(t.length);
  let linha = 1;
  for (let i = 0; i < t.length; i++) {
    const c = t.charCodeAt(i);
    if (c === 10) linha++;
    if (c > 255) return { linha, caractere: String.fromCodePoint(t.codePointAt(i) ?? c) };
    bytes[i] = c;
  }
  return { bytes };
}

/**
 * Latin-1 bytes as text: one character per byte, nothing lost.
 * @param {Uint8Array} bytes
 * @returns {string}
 */
export function latin1(bytes) {
  let s = '';
  const passo = 0x8000;
  for (let i = 0; i < bytes.length; i += passo) {
    s += String.fromCharCode.apply(null, /** @type {number[]} */ (/** @type {unknown} */ (bytes.subarray(i, i + passo))));
  }
  return s;
}

/**
 * The file's bytes as the editor's text: Latin-1 decoded, CR LF as LF.
 * @param {Uint8Array} bytes
 * @returns {string}
 */
export function paraTexto(bytes) {
  return latin1(bytes).replace(/\r\n/g, '\n');
}
