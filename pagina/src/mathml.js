// Formulas in MathML, which the browsers render natively, written as small
// trees: [tag, attributes?, ...children], text as strings.  mm builds the
// elements; the others build the trees the explained view's formulas use.

const MATHML = 'http://www.w3.org/1998/Math/MathML';

/**
 * A MathML element from a small tree.
 * @param {any} no
 * @returns {Node}
 */
export function mm(no) {
  if (typeof no === 'string') return document.createTextNode(no);
  const [tag, ...resto] = no;
  const el = document.createElementNS(MATHML, tag);
  let filhos = resto;
  if (resto.length && resto[0] && typeof resto[0] === 'object' && !Array.isArray(resto[0])) {
    for (const [k, v] of Object.entries(resto[0])) el.setAttribute(k, v);
    filhos = resto.slice(1);
  }
  for (const f of filhos) el.appendChild(mm(f));
  return el;
}

export const mi = (/** @type {string} */ s) => ['mi', s];
export const mo = (/** @type {string} */ s) => ['mo', s];
export const mn = (/** @type {string} */ s) => ['mn', s];
/** T with a subscript. */
export const T = (/** @type {string} */ s) => ['msub', mi('T'), mi(s)];
export const frac = (/** @type {any} */ a, /** @type {any} */ b) => ['mfrac', a, b];
export const linha = (/** @type {any[]} */ ...xs) => ['mrow', ...xs];
