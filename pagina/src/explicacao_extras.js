// The extra schemes in the scheme explained (explicacao.js): each one's face
// value (MathML, as a tree for explicacao.js's mm), its condition for a
// bounded solution in both languages, and for the limiters psi(r) to draw
// on the limiter diagram (limitador.js).  The numbers the view shows, the
// rows and T, are the program's (the module's opcoes.extras with every
// volume's rows); psi here only draws the limiter's curve.
//
//   psiDoLimitador('vanleer', 1.5)(3) = 1.5;  psiDoLimitador('hibrido', 1.5) = null

import { EXTRAS } from './esquemas_extras.js';
import { mi, mo, mn, T, frac, linha } from './mathml.js';

/** @type {Record<string, [string, string]>} key: [Portuguese, English] */
export const TEXTOS_EXTRAS = {
  'familia.face': ['{0}: a_W = D·A(|P|) + max(F, 0), a_E = D·A(|P|) + max(−F, 0), com F = Pe, D = 1/Δx e P = Pe/N (nas fronteiras, meia célula: D = 2/Δx e P/2, o valor de contorno em b).', '{0}: a_W = D·A(|P|) + max(F, 0), a_E = D·A(|P|) + max(−F, 0), with F = Pe, D = 1/Δx and P = Pe/N (at the boundaries a half cell: D = 2/Δx and P/2, the boundary value in b).'],
  'hibrido.face': ['Híbrido — central enquanto |P| < 2, além disso upwind sem difusão', 'Hybrid — central while |P| < 2, beyond it upwind with no diffusion'],
  'potencia.face': ['Lei de potência — a menos de 0,0147 do esquema exato para todo P, A = 0 a partir de |P| = 10', 'Power law — within 0.0147 of the exact scheme for every P, A = 0 from |P| = 10 on'],
  'familia.limite': ['nenhuma: A(|P|) ≥ 0, coeficientes positivos para todo Pe/N (limitada para todo Pe)', 'none: A(|P|) ≥ 0, positive coefficients for every Pe/N (bounded for every Pe)'],
  'limitador.face': ['Limitador {0} ψ(r) sobre a razão r dos gradientes sucessivos, do T da iteração anterior, nas linhas do TVD do programa (peso w = (1 − ψ)/2); com Pe < 0 resolvido pela imagem espelhada (x → 1 − x, T → 1 − T).', 'The {0} limiter ψ(r) of the ratio r of successive gradients, from the previous iteration\'s T, in the rows of the program\'s TVD (weight w = (1 − ψ)/2); with Pe < 0 solved as the mirror image (x → 1 − x, T → 1 − T).'],
  'limitador.limite': ['nenhuma em Pe/N: ψ fica na região TVD (0 ≤ ψ ≤ min(2r, 2)), o que impede novos extremos', 'none in Pe/N: ψ stays in the TVD region (0 ≤ ψ ≤ min(2r, 2)), which rules out new extrema'],
  'smart.limite': ['nenhuma garante: ψ sai da região TVD para r > 7/3 (chega a 4), onde novos extremos podem surgir', 'none guarantees it: ψ leaves the TVD region for r > 7/3 (it reaches 4), where new extrema may appear'],
  'limitador.pontos': ['Região TVD (0 ≤ ψ ≤ min(2r, 2)) em cor clara, sua parte de segunda ordem mais escura, o limitador {0} em linha (desenhado da fórmula).', 'The TVD region (0 ≤ ψ ≤ min(2r, 2)) light, its second-order part darker, the {0} limiter as a line (drawn from its formula).'],
  'sem.linhas': ['As linhas dos esquemas extras vêm com a execução só até N = {0} (todos os volumes); a curva está no gráfico quando ligada.', 'The extra schemes\' rows come with the run only up to N = {0} (every volume); the curve is on the plot when switched on.'],
};

// each extra scheme's own keys, '<name>.face' and '<name>.limite', as the view looks them up
for (const n of EXTRAS) {
  const familia = n === 'hibrido' || n === 'potencia';
  TEXTOS_EXTRAS[n + '.limite'] = TEXTOS_EXTRAS[familia ? 'familia.limite' : n === 'smart' ? 'smart.limite' : 'limitador.limite'];
  if (!familia) TEXTOS_EXTRAS[n + '.face'] = /** @type {[string, string]} */ (TEXTOS_EXTRAS['limitador.face'].map((t) => t.replace('{0}', n)));
  else TEXTOS_EXTRAS[n + '.face'] = /** @type {[string, string]} */ (TEXTOS_EXTRAS['familia.face'].map((t, k) => t.replace('{0}', TEXTOS_EXTRAS[n + '.face'][k])));
}

const r2 = () => ['msup', mi('r'), mn('2')];
/** f(a, b, …) with commas between. */
const f = (/** @type {string} */ nome, /** @type {any[]} */ ...args) => linha(mi(nome), mo('('), ...args.flatMap((a, k) => (k ? [mo(','), a] : [a])), mo(')'));
const espaco = () => ['mspace', { width: '1em' }];
const mais = (/** @type {any[]} */ ...xs) => linha(...xs.flatMap((x, k) => (k ? [mo('+'), x] : [x])));
const zeroSeNaoPositivo = () => [mo(','), espaco(), mi('ψ'), mo('='), mn('0'), ['mtext', '\u00a0'], mi('r'), mo('≤'), mn('0')];

/**
 * Each limiter's psi as a MathML tree (β the sweby's).
 * @type {Record<string, (beta: string) => any[]>}
 */
const PSI = {
  minmod: () => [f('max', mn('0'), f('min', mi('r'), mn('1')))],
  superbee: () => [f('max', mn('0'), f('min', linha(mn('2'), mi('r')), mn('1')), f('min', mi('r'), mn('2')))],
  sweby: (beta) => [f('max', mn('0'), f('min', linha(mi('β'), mi('r')), mn('1')), f('min', mi('r'), mi('β'))), mo(','), espaco(), mi('β'), mo('='), mn(beta)],
  vanleer: () => [frac(linha(mi('r'), mo('+'), linha(mo('|'), mi('r'), mo('|'))), linha(mn('1'), mo('+'), linha(mo('|'), mi('r'), mo('|'))))],
  vanalbada: () => [frac(mais(r2(), mi('r')), mais(r2(), mn('1'))), ...zeroSeNaoPositivo()],
  mc: () => [f('max', mn('0'), f('min', linha(mn('2'), mi('r')), frac(mais(mn('1'), mi('r')), mn('2')), mn('2')))],
  koren: () => [f('max', mn('0'), f('min', linha(mn('2'), mi('r')), frac(mais(mn('1'), linha(mn('2'), mi('r'))), mn('3')), mn('2')))],
  umist: () => [f('max', mn('0'), f('min', linha(mn('2'), mi('r')), mais(frac(mn('1'), mn('4')), linha(frac(mn('3'), mn('4')), mi('r'))), mais(frac(mn('3'), mn('4')), linha(frac(mn('1'), mn('4')), mi('r'))), mn('2')))],
  ospre: () => [frac(linha(mn('1.5'), linha(mo('('), mais(r2(), mi('r')), mo(')'))), mais(r2(), mi('r'), mn('1'))), ...zeroSeNaoPositivo()],
  smart: () => [f('max', mn('0'), f('min', linha(mn('2'), mi('r')), mais(frac(mn('1'), mn('4')), linha(frac(mn('3'), mn('4')), mi('r'))), mn('4')))],
};

/**
 * The extra scheme a name of the view's list stands for ('sweby:1.5' is
 * sweby), '' for one of the seven.
 * @param {string} nome
 */
export function extraDaExplicacao(nome) {
  const base = nome.split(':')[0];
  return EXTRAS.includes(base) ? base : '';
}

/**
 * The face value of an extra scheme as a MathML tree.
 * @param {string} extra an entry of EXTRAS
 * @param {string} beta sweby's β
 */
export function faceDoExtra(extra, beta) {
  if (extra === 'hibrido' || extra === 'potencia') {
    const A = extra === 'hibrido' ? f('max', mn('0'), linha(mn('1'), mo('−'), frac(linha(mo('|'), mi('P'), mo('|')), mn('2'))))
      : f('max', mn('0'), ['msup', linha(mo('('), mn('1'), mo('−'), frac(linha(mo('|'), mi('P'), mo('|')), mn('10')), mo(')')), mn('5')]);
    return linha(['msub', mi('a'), mi('E')], mo('='), mi('D'), mo('·'), A, mo('+'), f('max', linha(mo('−'), mi('F')), mn('0')));
  }
  return linha(T('e'), mo('='), T('P'), mo('+'), frac(linha(mi('ψ'), mo('('), mi('r'), mo(')')), mn('2')), linha(mo('('), T('E'), mo('−'), T('P'), mo(')')), mo(','), espaco(),
    mi('r'), mo('='), frac(linha(T('P'), mo('−'), T('W')), linha(T('E'), mo('−'), T('P'))), mo(','), espaco(),
    mi('ψ'), mo('='), ...PSI[extra](beta));
}

/**
 * A limiter's psi(r) from its formula, to draw its curve; null for the
 * extra schemes that have none.
 * @param {string} extra
 * @param {number} beta sweby's β
 * @returns {((r: number) => number) | null}
 */
export function psiDoLimitador(extra, beta) {
  const m = Math.min, M = Math.max;
  /** @type {Record<string, (r: number) => number>} */
  const psi = {
    minmod: (r) => M(0, m(r, 1)),
    superbee: (r) => M(0, m(2 * r, 1), m(r, 2)),
    sweby: (r) => M(0, m(beta * r, 1), m(r, beta)),
    vanleer: (r) => (r > 0 ? (2 * r) / (1 + r) : 0),
    vanalbada: (r) => (r > 0 ? (r * r + r) / (r * r + 1) : 0),
    mc: (r) => M(0, m(2 * r, (1 + r) / 2, 2)),
    koren: (r) => M(0, m(2 * r, (1 + 2 * r) / 3, 2)),
    umist: (r) => M(0, m(2 * r, 0.25 + 0.75 * r, 0.75 + 0.25 * r, 2)),
    ospre: (r) => (r > 0 ? (1.5 * (r * r + r)) / (r * r + r + 1) : 0),
    smart: (r) => M(0, m(2 * r, 0.25 + 0.75 * r, 4)),
  };
  return psi[extra] ?? null;
}
