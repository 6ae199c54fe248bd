// The limiter diagram of the scheme explained (explicacao.js): for TVD and
// ADS, psi against the ratio r of successive gradients, the region a TVD
// limiter must stay in (0 <= psi <= min(2r, 2), psi = 0 for r <= 0) with
// its second-order part (between minmod and Superbee), TVD's limiter
// (Superbee) as a curve, and the run's faces as points: r and psi = 1 - 2w
// of the weights of the last iteration's rows, the program's numbers
// (web/README.md).  For Alfa, the weight of the upwind value, 0.5 + alfa,
// against alfa, the run's alfa marked.  For an extra limiter, the same
// region with that limiter's curve instead of Superbee's.

const SVG = 'http://www.w3.org/2000/svg';
const L = 320, A = 200, M = { e: 34, d: 8, c: 8, b: 26 };

/**
 * @param {SVGSVGElement} svg
 * @param {string} tag
 * @param {Record<string, string | number>} at
 * @param {string} [texto]
 */
function el(svg, tag, at, texto = '') {
  const e = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(at)) e.setAttribute(k, String(v));
  if (texto) e.textContent = texto;
  svg.append(e);
  return e;
}

/**
 * Draws the diagram into 'caixa' (emptied first); nothing for the schemes
 * that have none.
 * @param {HTMLElement} caixa
 * @param {string} esquema
 * @param {{r: Float64Array, psi: Float64Array} | undefined} faces
 * @param {number} alfa
 * @param {{eixoR: string, pontos: string}} textos
 * @param {((r: number) => number) | null} [psi] an extra limiter's, drawn instead of Superbee's
 */
export function desenhaLimitador(caixa, esquema, faces, alfa, textos, psi = null) {
  caixa.replaceChildren();
  if (!['TVD', 'ADS', 'Alfa'].includes(esquema) && !psi) return;
  const svg = /** @type {SVGSVGElement} */ (document.createElementNS(SVG, 'svg'));
  svg.setAttribute('viewBox', `0 0 ${L} ${A}`);
  svg.setAttribute('class', 'limitador');
  svg.setAttribute('role', 'img');
  caixa.append(svg);
  const [x0, x1, y0, y1] = esquema === 'Alfa' ? [-0.5, 0.5, 0, 1] : [-1, 4, -0.5, 2.5];
  const px = (/** @type {number} */ x) => M.e + ((x - x0) / (x1 - x0)) * (L - M.e - M.d);
  const py = (/** @type {number} */ y) => M.c + ((y1 - y) / (y1 - y0)) * (A - M.c - M.b);
  const caminho = (/** @type {[number, number][]} */ ps) => ps.map(([x, y], i) => (i ? 'L' : 'M') + px(x).toFixed(1) + ',' + py(y).toFixed(1)).join('') + 'Z';
  el(svg, 'rect', { x: M.e, y: M.c, width: L - M.e - M.d, height: A - M.c - M.b, class: 'limitador-fundo' });
  if (esquema === 'Alfa') {
    svg.setAttribute('aria-label', 'alfa → 0.5 + alfa');
    el(svg, 'line', { x1: px(-0.5), y1: py(0), x2: px(0.5), y2: py(1), class: 'limitador-curva' });
    for (const [v, nome] of [[-0.5, 'downwind'], [0, 'CDS'], [0.5, 'UDS']]) el(svg, 'text', { x: px(/** @type {number} */ (v)), y: A - 6, 'text-anchor': 'middle', class: 'limitador-rotulo' }, `${v} ${nome}`);
    for (const v of [0, 0.5, 1]) el(svg, 'text', { x: M.e - 4, y: py(v) + 4, 'text-anchor': 'end', class: 'limitador-rotulo' }, String(v));
    if (Number.isFinite(alfa)) el(svg, 'circle', { cx: px(Math.max(-0.5, Math.min(0.5, alfa))), cy: py(Math.max(0, Math.min(1, 0.5 + alfa))), r: 5, class: 'limitador-ponto', 'data-alfa': alfa });
    return;
  }
  svg.setAttribute('aria-label', textos.eixoR);
  // the TVD region, then its second-order part
  el(svg, 'path', { d: caminho([[0, 0], [1, 2], [4, 2], [4, 0]]), class: 'limitador-tvd' });
  el(svg, 'path', { d: caminho([[0, 0], [0.5, 1], [1, 1], [2, 2], [4, 2], [4, 1], [1, 1]]), class: 'limitador-segunda' });
  el(svg, 'line', { x1: px(x0), y1: py(0), x2: px(x1), y2: py(0), class: 'limitador-eixo' });
  el(svg, 'line', { x1: px(0), y1: py(y0), x2: px(0), y2: py(y1), class: 'limitador-eixo' });
  // psi at every 0.01 of r, clipped to the diagram
  const curva = psi ? Array.from({ length: 501 }, (_, k) => /** @type {[number, number]} */ ([-1 + k / 100, Math.min(y1, psi(-1 + k / 100))]))
    : /** @type {[number, number][]} */ ([[-1, 0], [0, 0], [0.5, 1], [1, 1], [2, 2], [4, 2]]);
  el(svg, 'path', { d: caminho(curva).slice(0, -1), class: 'limitador-curva' });
  for (const v of [-1, 0, 1, 2, 3, 4]) el(svg, 'text', { x: px(v), y: A - 10, 'text-anchor': 'middle', class: 'limitador-rotulo' }, String(v));
  el(svg, 'text', { x: L - M.d, y: A - 1, 'text-anchor': 'end', class: 'limitador-rotulo' }, 'r');
  for (const v of [0, 1, 2]) el(svg, 'text', { x: M.e - 4, y: py(v) + 4, 'text-anchor': 'end', class: 'limitador-rotulo' }, String(v));
  el(svg, 'text', { x: 4, y: M.c + 10, class: 'limitador-rotulo' }, 'ψ');
  if (!faces && !psi) return;
  for (let i = 0; faces && i < faces.r.length; ++i) {
    const r = faces.r[i], psi = faces.psi[i];
    if (!Number.isFinite(r) || !Number.isFinite(psi)) continue;
    el(svg, 'circle', { cx: px(Math.max(x0, Math.min(x1, r))), cy: py(Math.max(y0, Math.min(y1, psi))), r: 3.5, class: 'limitador-ponto', 'data-r': r, 'data-psi': psi });
  }
  const nota = document.createElement('p');
  nota.className = 'nota';
  nota.textContent = textos.pontos;
  caixa.append(nota);
}
