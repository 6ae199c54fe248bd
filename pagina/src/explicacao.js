// The scheme explained beside the plot: for the scheme picked, its face
// value as the program computes it (MathML), the mesh Peclet number against
// the scheme's condition for a bounded solution, and for a volume picked by
// number (or by a click on the plot) its discrete equation
//   a_P T_P = a_W T_W + a_E T_E + b
// with the coefficients and the values of T the program had for it.  Those
// numbers are the run's own: the module returns them with the run
// (web/README.md, opcoes.linhas); nothing here computes a coefficient.
// The extra schemes are picked here too (explicacao_extras.js): their rows
// and T come with the run likewise when the view picks one (opcoes.extras
// with every volume's rows, up to N = LINHAS_TODAS).
//
// The page asks for every volume's rows while N <= LINHAS_TODAS, and for the
// picked volume's alone above that (a new pick then runs the case again).
// A slider's run asks for none above LINHAS_VIVO, the rows' second solve of
// the schemes costing the move its frame: once the sliders rest the case
// runs again for them (the listing waits for the rest likewise).

import { idioma } from './idioma.js';
import { mm, mi, mo, mn, T, frac, linha } from './mathml.js';
import { Adiado } from './adiado.js';
import { desenhaLimitador } from './limitador.js';
import { EXTRAS } from './esquemas_extras.js';
import { TEXTOS_EXTRAS, extraDaExplicacao, faceDoExtra, psiDoLimitador } from './explicacao_extras.js';

/** Below this many volumes a run returns every volume's rows. */
export const LINHAS_TODAS = 1000;
/** Above this many volumes a slider's run returns no rows. */
export const LINHAS_VIVO = 200;
/** How long the sliders rest before their case runs again for the rows, ms. */
const REPOUSO = 400;

const ESQUEMAS = ['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick'];

/** @type {Record<string, [string, string]>} key: [Portuguese, English] */
const TEXTOS = {
  titulo: ['O esquema explicado', 'The scheme explained'],
  esquema: ['Esquema', 'Scheme'],
  volume: ['Volume i', 'Volume i'],
  face: ['Valor na face e entre os volumes i e i+1, como o programa o calcula:', 'Value at the face e between volumes i and i+1, as the program computes it:'],
  limite: ['Condição para solução limitada:', 'Condition for a bounded solution:'],
  equacao: ['Equação do volume {0} com os coeficientes do programa ({1}):', 'Equation of volume {0} with the program\'s coefficients ({1}):'],
  lados: ['lado esquerdo {0}, lado direito {1}, diferença {2}', 'left side {0}, right side {1}, difference {2}'],
  uma: ['a única resolução', 'its one solve'],
  ultima: ['a última iteração, a {0}ª, montada com o T da iteração anterior', 'the last iteration, the {0}th, built from the previous iteration\'s T'],
  nenhuma: ['itmax ≤ 0: nenhuma iteração; T são os centros dos volumes e não satisfazem a equação', 'itmax ≤ 0: no iteration; T is the cell centres, which do not satisfy the equation'],
  eixoR: ['ψ contra a razão r dos gradientes sucessivos', 'ψ against the ratio r of successive gradients'],
  pontos: ['Região TVD (0 ≤ ψ ≤ min(2r, 2)) em cor clara, sua parte de segunda ordem mais escura, o limitador Superbee em linha; os pontos são as faces desta execução (r e ψ = 1 − 2w dos pesos da última iteração).', 'The TVD region (0 ≤ ψ ≤ min(2r, 2)) light, its second-order part darker, the Superbee limiter as a line; the points are this run\'s faces (r and ψ = 1 − 2w of the last iteration\'s weights).'],
  semLinhas: ['Execute o caso para ver a equação de um volume.', 'Run the case to see a volume\'s equation.'],
  contorno: ['(a_W = 0 e a_E = 0 nos volumes das pontas: os contornos T(0) = 0 e T(1) = 1 estão em b)', '(a_W = 0 and a_E = 0 in the end volumes: the boundaries T(0) = 0 and T(1) = 1 are in b)'],
  dentro: ['satisfeita', 'met'],
  fora: ['violada', 'not met'],
  'UDS.face': ['Upwind: o valor do volume a montante. Os coeficientes são positivos para todo Pe.', 'Upwind: the upstream volume\'s value. The coefficients are positive for every Pe.'],
  'UDS.limite': ['nenhuma com Pe > 0; com Pe < 0 o volume "a montante" do programa fica a jusante (os esquemas são escritos para escoamento em +x) e a_W = Pe + 1/Δx < 0 se Pe/N < −1: |Pe/N| ≤ 1', 'none with Pe > 0; with Pe < 0 the program\'s "upstream" volume is downstream (the schemes are written for flow along +x) and a_W = Pe + 1/Δx < 0 when Pe/N < −1: |Pe/N| ≤ 1'],
  'CDS.face': ['Central: a média dos dois volumes. a_E = 1/Δx − Pe/2 fica negativo quando Pe/N > 2.', 'Central: the mean of the two volumes. a_E = 1/Δx − Pe/2 turns negative when Pe/N > 2.'],
  'CDS.limite': ['|Pe/N| ≤ 2', '|Pe/N| ≤ 2'],
  'Exato.face': ['Exponencial: a solução exata entre os dois centros dá o peso α e o fator β da difusão (P = Pe/N; o programa os calcula uma vez, na leitura).', 'Exponential: the exact solution between the two centres gives the weight α and the diffusion factor β (P = Pe/N; the program computes them once, as it reads the data).'],
  'Exato.limite': ['nenhuma: coeficientes positivos para todo Pe/N', 'none: positive coefficients for every Pe/N'],
  'Alfa.face': ['Combinação de upwind (alfa = 0,5) e central (alfa = 0); alfa do arquivo de entrada.', 'A blend of upwind (alfa = 0.5) and central (alfa = 0); alfa from the input file.'],
  'Alfa.limite': ['(0,5 − alfa)·Pe/N ≤ 1 com Pe > 0, (0,5 + alfa)·|Pe/N| ≤ 1 com Pe < 0 (coeficientes positivos)', '(0.5 − alfa)·Pe/N ≤ 1 with Pe > 0, (0.5 + alfa)·|Pe/N| ≤ 1 with Pe < 0 (positive coefficients)'],
  'TVD.face': ['Limitador Superbee ψ(r) sobre a razão r dos gradientes sucessivos, do T da iteração anterior; o peso w = (1 − ψ)/2 entra nas linhas.', 'The Superbee limiter ψ(r) of the ratio r of successive gradients, from the previous iteration\'s T; the weight w = (1 − ψ)/2 goes into the rows.'],
  'TVD.limite': ['nenhuma em Pe/N: ψ fica na região TVD, o que impede novos extremos', 'none in Pe/N: ψ stays in the TVD region, which rules out new extrema'],
  'ADS.face': ['A mediana de três candidatos (montante, central, jusante), do T da iteração anterior, como peso limitado a [−0,5, 0,5].', 'The median of three candidates (upstream, central, downstream), from the previous iteration\'s T, as a weight clipped to [−0.5, 0.5].'],
  'ADS.limite': ['nenhuma em Pe/N: a mediana mantém a face entre candidatos vizinhos', 'none in Pe/N: the median keeps the face between neighbouring candidates'],
  'Quick.face': ['Parábola pelos três volumes W, P, E; o programa a aplica como correção adiada: linhas upwind e a diferença para a parábola em b, do T da iteração anterior.', 'A parabola through the three volumes W, P, E; the program applies it as a deferred correction: upwind rows and the difference from the parabola in b, from the previous iteration\'s T.'],
  'Quick.limite': ['nenhuma garante: a parábola não é limitada (ultrapassagens onde o gradiente é forte); na forma completa os coeficientes são positivos só para Pe/N ≤ 8/3', 'none guarantees it: the parabola is not bounded (overshoots where the gradient is steep); in full form the coefficients are positive only for Pe/N ≤ 8/3'],
};

/**
 * @param {string} chave
 * @param {...(string|number)} args
 */
function tx(chave, ...args) {
  const par = TEXTOS[chave] ?? TEXTOS_EXTRAS[chave];
  const s = par ? par[idioma() === 'pt' ? 0 : 1] : chave;
  return s.replace(/\{(\d)\}/g, (_, k) => String(args[Number(k)] ?? ''));
}


/** The face value of each scheme, in the terms of the program's rows. */
const FACE = {
  UDS: () => linha(T('e'), mo('='), T('P')),
  CDS: () => linha(T('e'), mo('='), frac(linha(T('P'), mo('+'), T('E')), mn('2'))),
  Exato: () => linha(T('e'), mo('='), linha(mo('('), frac(mn('1'), mn('2')), mo('+'), mi('α'), mo(')')), T('P'), mo('+'),
    linha(mo('('), frac(mn('1'), mn('2')), mo('−'), mi('α'), mo(')')), T('E'), mo(','), ['mspace', { width: '1em' }],
    mi('α'), mo('='), frac(mn('1'), mn('2')), mo('−'), frac(linha(['msup', mi('e'), linha(mi('P'), mo('/'), mn('2'))], mo('−'), mn('1')), linha(['msup', mi('e'), mi('P')], mo('−'), mn('1'))),
    mo(','), ['mspace', { width: '1em' }], mi('β'), mo('='), frac(linha(mi('P'), ['msup', mi('e'), linha(mi('P'), mo('/'), mn('2'))]), linha(['msup', mi('e'), mi('P')], mo('−'), mn('1')))),
  Alfa: () => linha(T('e'), mo('='), linha(mo('('), frac(mn('1'), mn('2')), mo('+'), mi('alfa'), mo(')')), T('P'), mo('+'), linha(mo('('), frac(mn('1'), mn('2')), mo('−'), mi('alfa'), mo(')')), T('E')),
  TVD: () => linha(T('e'), mo('='), T('P'), mo('+'), frac(linha(mi('ψ'), mo('('), mi('r'), mo(')')), mn('2')), linha(mo('('), T('E'), mo('−'), T('P'), mo(')')), mo(','), ['mspace', { width: '1em' }],
    mi('r'), mo('='), frac(linha(T('P'), mo('−'), T('W')), linha(T('E'), mo('−'), T('P'))), mo(','), ['mspace', { width: '1em' }],
    mi('ψ'), mo('='), mi('max'), linha(mo('('), mn('0'), mo(','), mi('min'), mo('('), mn('2'), mi('r'), mo(','), mn('1'), mo(')'), mo(','), mi('min'), mo('('), mi('r'), mo(','), mn('2'), mo(')'), mo(')'))),
  ADS: () => linha(T('e'), mo('='), mi('mediana'), linha(mo('('), T('P'), mo('+'), frac(linha(T('P'), mo('−'), T('W')), mn('2')), mo(','), frac(linha(T('P'), mo('+'), T('E')), mn('2')), mo(','), T('E'), mo('−'), frac(linha(T('EE'), mo('−'), T('E')), mn('2')), mo(')'))),
  Quick: () => linha(T('e'), mo('='), frac(linha(mn('6'), T('P'), mo('+'), mn('3'), T('E'), mo('−'), T('W')), mn('8'))),
};

/**
 * The bound of |Pe/N| under which a scheme's rows have no negative
 * coefficient, or null when it has none in Pe/N: CDS's a_W, a_E = 1/Δx ± Pe/2;
 * Alfa's 1/Δx − (0.5 − alfa)Pe and (alfa + 0.5)Pe + 1/Δx; UDS's Pe + 1/Δx
 * with Pe < 0 (its face value is T_P whatever the flow's sense).
 * @param {string} esquema
 * @param {number} alfa
 * @param {number} Pe
 */
export function limiteDoEsquema(esquema, alfa, Pe) {
  if (esquema === 'CDS') return 2;
  if (esquema === 'UDS') return Pe < 0 ? 1 : null;
  if (esquema === 'Alfa') {
    const peso = Pe < 0 ? 0.5 + alfa : 0.5 - alfa;
    return peso > 0 ? 1 / peso : null;
  }
  return null;
}

/**
 * The volume whose centre is nearest x on the program's uniform mesh of N
 * volumes, volume i's centre at (i - 0.5)/N: the volume x lies in, the end
 * volumes for x beyond the ends.  (T.dat's x column holds three digits, too
 * few to tell volumes apart on a fine mesh.)
 * @param {number} x
 * @param {number} N
 */
export function volumeEm(x, N) {
  return Math.min(N, Math.max(1, Math.floor(x * N) + 1));
}

/** Eight significant digits, the full number kept in data-valor. */
function numero(/** @type {number} */ x) {
  return Number.isFinite(x) ? Number(x.toPrecision(8)).toString().replace('e', '·10^').replace(/-/g, '−') : String(x);
}

/**
 * The module's rows of a run (web/README.md, opcoes.linhas).
 * @typedef {{nome: string, solucoes: number, iteracao: number, aW: Float64Array, aP: Float64Array, aE: Float64Array, b: Float64Array, TW: Float64Array, TP: Float64Array, TE: Float64Array, media: number, maiorErro: number, volumeDoMaiorErro: number}} LinhasDoEsquema
 * @typedef {{r: Float64Array, psi: Float64Array}} Faces
 * @typedef {{N: number, primeiro: number, esquemas: LinhasDoEsquema[], mediaAnalitica: number, analitica: Float64Array, facesTVD: Faces, facesADS: Faces} | {erro: string}} Linhas
 */

/**
 * An extra scheme's rows in the form of the seven's: T of the neighbours
 * from its T, the boundary values 0 and 1 past the ends.
 * @param {import('./curvas_extras.js').Extra} x
 * @returns {Pick<LinhasDoEsquema, 'nome' | 'solucoes' | 'aW' | 'aP' | 'aE' | 'b' | 'TW' | 'TP' | 'TE'>}
 */
function linhasDoExtra(x) {
  const n = x.T.length;
  const TW = new Float64Array(n), TE = new Float64Array(n);
  TW.set(x.T.subarray(0, n - 1), 1);
  TE.set(x.T.subarray(1), 0);
  TE[n - 1] = 1;
  return { nome: x.nome, solucoes: x.solucoes ?? 1, aW: x.aW ?? x.T, aP: x.aP ?? x.T, aE: x.aE ?? x.T, b: x.b ?? x.T, TW, TP: x.T, TE };
}

export class Explicacao {
  /**
   * @param {HTMLElement} raiz the section the view fills
   * @param {(volume: number) => void} pedeVolume asks for a run with this volume's rows (N above LINHAS_TODAS)
   * @param {(x: number, volume: number) => void} [marcaVolume] shows the picked volume's centre on the plot
   */
  constructor(raiz, pedeVolume, marcaVolume = () => {}) {
    this.raiz = raiz;
    this.pedeVolume = pedeVolume;
    this.marcaVolume = marcaVolume;
    /** whether a volume was picked (by number or on the plot): only then is it marked on the plot */
    this.escolhido = false;
    /** @type {Linhas | null} */
    this.linhas = null;
    this.Pe = NaN;
    this.N = NaN;
    this.alfa = NaN;
    this.esquema = 'CDS';
    this.volume = 1;
    /** @type {ReturnType<typeof setTimeout> | undefined} */
    this.repouso = undefined;
    raiz.innerHTML = '<h2></h2><div class="explicacao-escolha"><label><span data-e="esquema"></span> <select id="explicacao-esquema"></select></label> <label><span data-e="volume"></span> <input id="explicacao-volume" type="number" min="1" step="1" value="1"></label></div>'
      + '<p class="explicacao-face-texto"></p><div class="explicacao-face"></div><p class="explicacao-limite"></p><div class="explicacao-limitador"></div><p class="explicacao-titulo-eq"></p><div class="explicacao-equacao" id="explicacao-equacao"></div><p class="explicacao-lados"></p><p class="nota explicacao-contorno"></p>';
    this.select = /** @type {HTMLSelectElement} */ (raiz.querySelector('select'));
    for (const e of ESQUEMAS) this.select.add(new Option(e, e));
    const extras = document.createElement('optgroup');
    extras.label = 'extras';
    for (const e of EXTRAS) extras.append(new Option(e, e));
    this.select.append(extras);
    this.select.value = this.esquema;
    /** @type {import('./curvas_extras.js').Extra[] | {erro: string} | undefined} the extra schemes of the run shown */
    this.extras = undefined;
    /** sweby's β, as the page's box of the extra schemes has it */
    this.betaDoSweby = () => '1.5';
    this.entrada = /** @type {HTMLInputElement} */ (raiz.querySelector('input'));
    this.select.addEventListener('change', () => {
      this.esquema = this.select.value;
      // an extra scheme the run shown has not got runs the case for it
      if (this.extraPedido() && !this.extraDaExecucao() && !(this.extras && 'erro' in this.extras) && this.N <= LINHAS_TODAS) this.pedeVolume(this.volume);
      this.desenha();
    });
    this.entrada.addEventListener('change', () => this.escolheVolume(Number(this.entrada.value)));
    this.adiado = new Adiado(raiz, () => this.desenha());
    new MutationObserver(() => this.adiado.pede()).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
    this.desenha();
  }

  /**
   * What a run asks of the module for this view: every volume's rows at
   * small N, else the picked volume's.
   * @param {number} N
   * @param {boolean} vivo a slider's run
   * @returns {true | number | undefined}
   */
  pedido(N, vivo) {
    clearTimeout(this.repouso);
    if (vivo && N > LINHAS_VIVO) return undefined;
    return N <= LINHAS_TODAS ? true : Math.min(Math.max(1, this.volume), N);
  }

  /**
   * A run's rows and its case's values.
   * @param {Linhas | undefined} linhas
   * @param {{Pe: number, N: number, alfa: number}} caso
   * @param {boolean} [vivo] a slider's run
   */
  mostra(linhas, caso, vivo = false) {
    // a slider's run without rows: the case runs again for them at rest
    if (vivo && !linhas && caso.N > LINHAS_VIVO) {
      clearTimeout(this.repouso);
      this.repouso = setTimeout(() => this.pedeVolume(this.volume), REPOUSO);
      this.raiz.classList.add('antiga');
      return;
    }
    this.raiz.classList.remove('antiga');
    this.linhas = linhas ?? null;
    this.Pe = caso.Pe;
    this.N = caso.N;
    this.alfa = caso.alfa;
    if (Number.isFinite(this.N)) {
      this.volume = Math.min(Math.max(1, this.volume), this.N);
      this.entrada.max = String(this.N);
      this.marca();
    }
    this.adiado.pede();
  }

  /** The picked volume's centre marked on the plot, once a volume was picked. */
  marca() {
    if (this.escolhido && Number.isFinite(this.N)) this.marcaVolume((this.volume - 0.5) / this.N, this.volume);
  }

  /**
   * A click on the plot at x picks the volume whose centre is nearest.
   * @param {number} x
   */
  escolheEm(x) {
    if (Number.isFinite(this.N) && this.N >= 1) this.escolheVolume(volumeEm(x, this.N));
  }

  /** The extra scheme picked, by the name the run takes ('sweby:1.5'), or ''. */
  extraPedido() {
    const x = extraDaExplicacao(this.esquema);
    return x === 'sweby' ? 'sweby:' + this.betaDoSweby() : x;
  }

  /** The run's solution and rows of the extra scheme picked, if it has them. */
  extraDaExecucao() {
    const nome = this.extraPedido();
    return Array.isArray(this.extras) ? this.extras.find((x) => x.nome === nome && x.aP) : undefined;
  }

  /**
   * A run's extra schemes (after mostra of the same run).
   * @param {import('./curvas_extras.js').Extra[] | {erro: string} | undefined} extras
   */
  mostraExtras(extras) {
    this.extras = extras;
    this.adiado.pede();
  }

  /** @param {number} i */
  escolheVolume(i) {
    if (!Number.isInteger(i) || i < 1) return;
    if (Number.isFinite(this.N)) i = Math.min(i, this.N);
    this.volume = i;
    this.entrada.value = String(i);
    this.escolhido = true;
    this.marca();
    const l = this.linhas;
    if (l && 'esquemas' in l && (i < l.primeiro || i >= l.primeiro + l.esquemas[0].aP.length)) this.pedeVolume(i);
    this.desenha();
  }

  desenha() {
    const r = this.raiz;
    /** @type {HTMLElement} */ (r.querySelector('h2')).textContent = tx('titulo');
    for (const s of r.querySelectorAll('[data-e]')) s.textContent = tx(/** @type {string} */ (s.getAttribute('data-e')));
    this.entrada.value = String(this.volume);
    const e = this.esquema;
    /** @type {HTMLElement} */ (r.querySelector('.explicacao-face-texto')).textContent = tx('face') + ' ' + tx(e + '.face');
    const face = /** @type {HTMLElement} */ (r.querySelector('.explicacao-face'));
    const x = extraDaExplicacao(e);
    face.replaceChildren(mm(['math', { display: 'block' }, x ? faceDoExtra(x, this.betaDoSweby()) : FACE[/** @type {keyof typeof FACE} */ (e)]()]));
    this.desenhaLimite();
    const l = this.linhas;
    const faces = l && 'esquemas' in l ? (e === 'TVD' ? l.facesTVD : e === 'ADS' ? l.facesADS : undefined) : undefined;
    desenhaLimitador(/** @type {HTMLElement} */ (r.querySelector('.explicacao-limitador')), e, faces, this.alfa,
      { eixoR: tx('eixoR'), pontos: x ? tx('limitador.pontos', e) : tx('pontos') }, x ? psiDoLimitador(x, Number(this.betaDoSweby())) : null);
    this.desenhaEquacao();
  }

  desenhaLimite() {
    const p = /** @type {HTMLElement} */ (this.raiz.querySelector('.explicacao-limite'));
    const malha = this.Pe / this.N;
    const limite = limiteDoEsquema(this.esquema, this.alfa, this.Pe);
    p.replaceChildren();
    p.append(tx('limite') + ' ' + tx(this.esquema + '.limite') + '. ');
    if (!Number.isFinite(malha)) return;
    p.append('Pe/N = ' + numero(malha));
    if (limite === null) return;
    const dentro = Math.abs(malha) <= limite;
    const marca = document.createElement('span');
    marca.className = dentro ? 'explicacao-dentro' : 'explicacao-fora';
    marca.dataset.dentro = String(dentro);
    marca.textContent = ` (|Pe/N| ${dentro ? '≤' : '>'} ${numero(limite)}: ${tx(dentro ? 'dentro' : 'fora')})`;
    p.append(marca);
    // the scale: the bounded range shaded, the current value marked
    const topo = Math.max(2 * limite, Math.abs(malha) * 1.1);
    const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    svg.setAttribute('viewBox', '0 0 200 16');
    svg.setAttribute('class', 'explicacao-escala');
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('preserveAspectRatio', 'none');
    const x = (/** @type {number} */ v) => String(Math.min(200, (200 * v) / topo));
    svg.innerHTML = `<rect x="0" y="4" width="200" height="8" class="fora"/><rect x="0" y="4" width="${x(limite)}" height="8" class="dentro"/><rect x="${Number(x(Math.abs(malha))) - 1.5}" y="0" width="3" height="16" class="atual"/>`;
    p.append(svg);
  }

  desenhaEquacao() {
    const r = this.raiz;
    const titulo = /** @type {HTMLElement} */ (r.querySelector('.explicacao-titulo-eq'));
    const eq = /** @type {HTMLElement} */ (r.querySelector('.explicacao-equacao'));
    const lados = /** @type {HTMLElement} */ (r.querySelector('.explicacao-lados'));
    const contorno = /** @type {HTMLElement} */ (r.querySelector('.explicacao-contorno'));
    eq.replaceChildren();
    lados.textContent = '';
    contorno.textContent = '';
    const l = this.linhas;
    if (!l || !('esquemas' in l)) {
      titulo.textContent = l && 'erro' in l ? l.erro : tx('semLinhas');
      return;
    }
    const extra = this.extraPedido() ? this.extraDaExecucao() : undefined;
    if (this.extraPedido() && !extra) {
      titulo.textContent = this.extras && 'erro' in this.extras ? this.extras.erro : tx('sem.linhas', LINHAS_TODAS);
      return;
    }
    const s = extra ? linhasDoExtra(extra) : l.esquemas[ESQUEMAS.indexOf(this.esquema)];
    const k = this.volume - (extra ? 1 : l.primeiro);
    if (!s || k < 0 || k >= s.aP.length) {
      titulo.textContent = tx('semLinhas');
      return;
    }
    const iterado = extra ? extra.iterativo : ['TVD', 'ADS', 'Quick'].includes(s.nome);
    const resolucao = s.solucoes === 0 ? tx('nenhuma') : iterado ? tx('ultima', s.solucoes) : tx('uma');
    titulo.textContent = tx('equacao', this.volume, resolucao);
    const v = { aW: s.aW[k], aP: s.aP[k], aE: s.aE[k], b: s.b[k], TW: s.TW[k], TP: s.TP[k], TE: s.TE[k] };
    const n = (/** @type {keyof typeof v} */ c) => ['mn', { 'data-c': c, 'data-valor': String(v[c]) }, numero(v[c])];
    const par = (/** @type {any} */ x) => linha(mo('('), x, mo(')'));
    // one term a row, so that a phone's width holds it
    const celula = (/** @type {any[]} */ ...xs) => ['mtd', linha(...xs)];
    eq.appendChild(mm(['math', { display: 'block' }, ['mtable',
      ['mtr', celula(), celula(n('aP'), mo('·'), par(n('TP')))],
      ['mtr', celula(mo('=')), celula(n('aW'), mo('·'), par(n('TW')))],
      ['mtr', celula(mo('+')), celula(n('aE'), mo('·'), par(n('TE')))],
      ['mtr', celula(mo('+')), celula(n('b'))]]]));
    eq.appendChild(mm(['math', { display: 'block', class: 'explicacao-simbolos' },
      linha(['msub', mi('a'), mi('P')], T('P'), mo('='), ['msub', mi('a'), mi('W')], T('W'), mo('+'), ['msub', mi('a'), mi('E')], T('E'), mo('+'), mi('b'))]));
    const esquerdo = v.aP * v.TP, direito = v.aW * v.TW + v.aE * v.TE + v.b;
    lados.textContent = tx('lados', numero(esquerdo), numero(direito), (esquerdo - direito).toExponential(2));
    if (this.volume === 1 || this.volume === this.N) contorno.textContent = tx('contorno');
  }
}
