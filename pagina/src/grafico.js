// The plots, drawn with uPlot: T against x as the plot script draws it (the
// analytic solution as a line, the seven schemes as markers, title, legend,
// axis labels), and the studies' log-log plots.  Data come in as plain
// arrays, one per column.  Zoom by dragging or by the buttons; one legend
// under the plot names each curve once, with its line or marker as drawn,
// a check box that switches it on and off (by click or keyboard), its note
// (a scheme that did not converge) and its value at the point under the
// pointer; a click that is not a drag reports its x (the T plot picks a
// volume by it) and one x can be marked by a vertical line; the picture
// saved as PNG.

import uPlot from 'uplot';
import { t } from './idioma.js';
import { CURVAS, registrosDesenhados } from './dados.js';

/** Colours of the curves, analytic first: dark enough on white, told apart by marker too. */
export const CORES = ['#000000', '#8a2be2', '#00875a', '#0072b2', '#d55e00', '#9a7d00', '#cc3d8f', '#c0392b'];
/** The markers of the seven schemes, in the plot script's order of point types. */
export const FORMAS = ['mais', 'xis', 'quadrado', 'circulo', 'triangulo', 'triangulo-invertido', 'losango'];
const MARCADORES_POR_CURVA = 200;

/**
 * Adds one marker centred on (x, y), canvas pixels, to the path being
 * built: a curve's markers are one path, stroked once.
 * @param {CanvasRenderingContext2D} ctx
 * @param {string} forma
 * @param {number} x
 * @param {number} y
 * @param {number} r half its size
 */
function tracaMarcador(ctx, forma, x, y, r) {
  switch (forma) {
    case 'mais': ctx.moveTo(x - r, y); ctx.lineTo(x + r, y); ctx.moveTo(x, y - r); ctx.lineTo(x, y + r); break;
    case 'xis': ctx.moveTo(x - r, y - r); ctx.lineTo(x + r, y + r); ctx.moveTo(x - r, y + r); ctx.lineTo(x + r, y - r); break;
    case 'quadrado': ctx.rect(x - r, y - r, 2 * r, 2 * r); break;
    case 'circulo': ctx.moveTo(x + r, y); ctx.arc(x, y, r, 0, 2 * Math.PI); break;
    case 'triangulo': ctx.moveTo(x, y - r); ctx.lineTo(x + r, y + r); ctx.lineTo(x - r, y + r); ctx.closePath(); break;
    case 'triangulo-invertido': ctx.moveTo(x, y + r); ctx.lineTo(x + r, y - r); ctx.lineTo(x - r, y - r); ctx.closePath(); break;
    default: ctx.moveTo(x, y - r); ctx.lineTo(x + r, y); ctx.lineTo(x, y + r); ctx.lineTo(x - r, y); ctx.closePath();
  }
}

/**
 * Draws one marker centred on (x, y), canvas pixels.
 * @param {CanvasRenderingContext2D} ctx
 * @param {string} forma
 * @param {number} x
 * @param {number} y
 * @param {number} r half its size
 */
export function marcador(ctx, forma, x, y, r) {
  ctx.beginPath();
  tracaMarcador(ctx, forma, x, y, r);
  ctx.stroke();
}

/**
 * A curve's sample as the plot draws it, centred on (x, y), canvas pixels:
 * its line (dashed as drawn) and its marker.
 * @param {CanvasRenderingContext2D} ctx
 * @param {Curva} c
 * @param {number} x
 * @param {number} y
 * @param {number} dpr pixels per CSS pixel
 */
export function amostra(ctx, c, x, y, dpr) {
  ctx.save();
  ctx.strokeStyle = c.cor;
  if (c.forma === null || c.linha) {
    ctx.lineWidth = 2 * dpr;
    ctx.setLineDash((c.tracejado ?? []).map((d) => d * dpr));
    ctx.beginPath();
    ctx.moveTo(x - 10 * dpr, y);
    ctx.lineTo(x + 10 * dpr, y);
    ctx.stroke();
    ctx.setLineDash([]);
  }
  if (c.forma !== null) {
    ctx.lineWidth = 1.2 * dpr;
    marcador(ctx, c.forma, x, y, 3.5 * dpr);
  }
  ctx.restore();
}

/**
 * A value read under the pointer, short: four significant digits, in
 * exponent notation outside 0.001 to 10000; '' for none.
 * @param {number | null | undefined} v
 */
export function valorLido(v) {
  if (v === null || v === undefined || !Number.isFinite(v)) return '';
  const a = Math.abs(v);
  return a === 0 || (a >= 1e-3 && a < 1e4) ? String(Number(v.toPrecision(4))) : v.toExponential(3).replace(/\.?0+e/, 'e');
}

/**
 * The first index whose x is at least v (x ascending).
 * @param {ArrayLike<number>} x
 * @param {number} v
 */
function primeiroAPartir(x, v) {
  let a = 0;
  let b = x.length;
  while (a < b) {
    const m = (a + b) >> 1;
    if (x[m] < v) a = m + 1;
    else b = m;
  }
  return a;
}

/**
 * @typedef {object} Curva
 * @property {string} nome
 * @property {string} cor
 * @property {string | null} forma  marker shape, or null for a line
 * @property {boolean} [linha]      a line as well as markers
 * @property {number[]} [tracejado] dash pattern of the line
 */

/**
 * One plot with its controls: the canvas, the check boxes of the curves,
 * zoom buttons and the PNG button.
 */
/**
 * A log axis's tick label: plain from 0.001 to below 10000, never grouped
 * (a "1,000" reads as one in Portuguese), else in exponent notation
 * ("1e-7"), where a fixed number of decimals would show 0.
 * @param {number} v
 * @returns {string}
 */
export function rotuloLog(v) {
  const a = Math.abs(v);
  return a === 0 || (a >= 1e-3 && a < 1e4) ? v.toLocaleString('en-US', { maximumSignificantDigits: 6, useGrouping: false }) : v.toExponential().replace(/\.?0*e\+?/, 'e');
}

/**
 * A log axis: labels by rotuloLog; over more than four decades only the
 * powers of ten get a tick, a label and a grid line (the others crowd into
 * grey bands).
 * @type {Partial<uPlot.Axis>}
 */
const EIXO_LOG = (() => {
  /** @param {number[]} splits the decades the splits span */
  const decadasDe = (splits) => {
    const validos = splits.filter((v) => v > 0);
    return validos.length ? Math.log10(Math.max(...validos) / Math.min(...validos)) : 0;
  };
  const mantissa = (/** @type {number} */ v) => Math.round(v / 10 ** Math.floor(Math.log10(v) + 1e-9));
  /** @type {(u: uPlot, splits: number[]) => (number | null)[]} */
  const decadas = (_u, splits) => {
    if (decadasDe(splits) <= 4) return splits;
    return splits.map((v) => (Math.abs(Math.log10(v) - Math.round(Math.log10(v))) < 1e-9 ? v : null));
  };
  // labels over more than one decade: 1, 2 and 5 of each; over many decades
  // every k-th power of ten, as many as the axis's length holds, so that
  // they never run together
  /** @type {(u: uPlot, splits: number[], eixo: number) => (number | null)[]} */
  const rotulados = (u, splits, eixo) => {
    const d = decadas(u, splits);
    if (decadasDe(splits) <= 1) return d;
    const escolhidos = d.map((v) => (v !== null && [1, 2, 5].includes(mantissa(v)) ? v : null));
    const cabem = Math.max(2, Math.floor((eixo === 0 ? u.bbox.width / 45 : u.bbox.height / 18) / devicePixelRatio));
    const n = escolhidos.filter((v) => v !== null).length;
    if (n <= cabem) return escolhidos;
    const k = Math.ceil(decadasDe(splits) / (cabem - 1));
    return escolhidos.map((v) => (v !== null && mantissa(v) === 1 && Math.round(Math.log10(v)) % k === 0 ? v : null));
  };
  return {
    values: (/** @type {uPlot} */ u, /** @type {number[]} */ splits, /** @type {number} */ eixo) => rotulados(u, splits, eixo).map((v) => (v === null || v === undefined ? '' : rotuloLog(v))),
    filter: decadas,
    grid: { filter: decadas },
    ticks: { filter: decadas },
  };
})();

export class Grafico {
  /**
   * @param {HTMLElement} alvo       where the plot goes (emptied)
   * @param {object} o
   * @param {Curva[]} o.curvas      the y columns' curves
   * @param {string} o.rotuloX
   * @param {string} o.rotuloY
   * @param {boolean} [o.logX]
   * @param {boolean} [o.logY]
   * @param {string} o.arquivoPng   name of the saved picture
   * @param {(u: uPlot) => void} [o.desenhaExtra] drawn over the curves (guides)
   */
  constructor(alvo, o) {
    this.alvo = alvo;
    this.o = o;
    this.titulo = '';
    /** @type {uPlot | null} */
    this.u = null;
    /** @type {((x: number) => number) | null} the first curve's formula, drawn smooth instead of through its points */
    this.formula = null;
    /** @type {((x: number) => void) | null} what a click on the plot does with its x */
    this.clique = null;
    /** @type {number | null} the x marked by a vertical line */
    this.xMarcado = null;
    this.rotuloMarcado = '';
    /** @type {HTMLElement | null} */
    this.marca = null;
    /** @type {HTMLFieldSetElement | null} */
    this.legenda = null;
    /** the legend's name of x and x at the point under the pointer */
    this.nomeDeX = document.createElement('span');
    this.valorDeX = document.createElement('span');
    alvo.replaceChildren();
    alvo.classList.add('grafico');
    this.cabeca = document.createElement('p');
    this.cabeca.className = 'grafico-titulo';
    this.area = document.createElement('div');
    this.area.className = 'grafico-area';
    this.area.setAttribute('role', 'img');
    this.controles = document.createElement('div');
    this.controles.className = 'grafico-controles';
    alvo.append(this.cabeca, this.area, this.controles);
    this.montaControles();
    new ResizeObserver(() => this.ajustaTamanho()).observe(alvo);
  }

  montaControles() {
    const grupo = document.createElement('fieldset');
    grupo.className = 'curvas';
    this.legenda = grupo;
    const leg = document.createElement('legend');
    leg.dataset.t = 'grafico.curvas';
    leg.textContent = t('grafico.curvas');
    // x at the point under the pointer, then the curves
    const lidoX = document.createElement('span');
    lidoX.className = 'lido-x';
    this.nomeDeX.className = 'nome';
    this.nomeDeX.textContent = this.o.rotuloX;
    this.valorDeX.className = 'valor';
    lidoX.append(this.nomeDeX, ' ', this.valorDeX);
    grupo.append(leg, lidoX);
    /** @type {HTMLInputElement[]} */
    this.caixas = [];
    /** @type {HTMLElement[]} a note after each curve's name (a scheme that did not converge) */
    this.marcasDasCurvas = [];
    /** @type {HTMLElement[]} each curve's name */
    this.nomesDasCurvas = [];
    /** @type {HTMLElement[]} each curve's value at the point under the pointer */
    this.valores = [];
    /** @type {HTMLCanvasElement[]} each curve's line or marker */
    this.amostras = [];
    const prefixo = 'curva-' + (this.alvo.id || 'g');
    this.o.curvas.forEach((c, k) => {
      const entrada = document.createElement('span');
      entrada.className = 'curva';
      // the check box's accessible name is the curve's name; its note describes it
      const rotulo = document.createElement('label');
      const caixa = document.createElement('input');
      caixa.type = 'checkbox';
      caixa.checked = true;
      caixa.addEventListener('change', () => this.u?.setSeries(k + 1, { show: caixa.checked }));
      const tela = document.createElement('canvas');
      tela.className = 'amostra';
      tela.setAttribute('aria-hidden', 'true');
      const nome = document.createElement('span');
      nome.className = 'nome';
      nome.textContent = c.nome;
      rotulo.append(caixa, tela, nome);
      const marca = document.createElement('span');
      marca.className = 'marca-curva';
      marca.id = `${prefixo}-${k}-nota`;
      caixa.setAttribute('aria-describedby', marca.id);
      const valor = document.createElement('span');
      valor.className = 'valor';
      entrada.append(rotulo, valor, marca);
      grupo.append(entrada);
      this.caixas.push(caixa);
      this.marcasDasCurvas.push(marca);
      this.nomesDasCurvas.push(nome);
      this.valores.push(valor);
      this.amostras.push(tela);
    });
    this.desenhaAmostras();
    const botoes = document.createElement('div');
    botoes.className = 'botoes';
    /**
     * @param {string} chave
     * @param {() => void} f
     * @param {string} [aria]
     */
    const botao = (chave, f, aria) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.dataset.t = chave;
      b.textContent = t(chave);
      if (aria) { b.dataset.tAria = aria; b.setAttribute('aria-label', t(aria)); }
      b.addEventListener('click', f);
      botoes.append(b);
      return b;
    };
    botao('grafico.zoom.mais', () => this.zoom(0.5));
    botao('grafico.zoom.menos', () => this.zoom(2));
    botao('grafico.esquerda', () => this.desloca(-0.25), 'grafico.esquerda.aria');
    botao('grafico.direita', () => this.desloca(0.25), 'grafico.direita.aria');
    botao('grafico.zoom.todo', () => this.tudo());
    botao('grafico.png', () => this.salvaPng());
    // the legend right under the canvas, the buttons after whatever the page puts between
    this.area.after(grupo);
    this.controles.append(botoes);
  }

  /**
   * New names for the curves and the axes (the page's language changed):
   * in the curves' box, the legend and the axes.
   * @param {string[]} nomes one a curve
   * @param {string} rotuloX
   * @param {string} rotuloY
   */
  renomeia(nomes, rotuloX, rotuloY) {
    this.o.curvas.forEach((c, k) => {
      c.nome = nomes[k] ?? c.nome;
      this.nomesDasCurvas[k].textContent = c.nome;
      if (this.u) this.u.series[k + 1].label = c.nome;
    });
    this.o.rotuloX = rotuloX;
    this.o.rotuloY = rotuloY;
    this.nomeDeX.textContent = rotuloX;
    if (this.u) {
      this.u.series[0].label = rotuloX;
      this.u.axes[0].label = rotuloX;
      this.u.axes[1].label = rotuloY;
      this.u.redraw(false, true);
    }
  }

  /**
   * A note after curves' names in the legend, '' for none.
   * @param {Record<string, string>} notas by curve name
   */
  marcaCurvas(notas) {
    this.o.curvas.forEach((c, k) => {
      const nota = notas[c.nome] ?? '';
      this.marcasDasCurvas[k].textContent = nota ? ' ⚠ ' + nota : '';
    });
  }

  /** Each curve's sample in the legend, sharp at the screen's pixel ratio. */
  desenhaAmostras() {
    const dpr = devicePixelRatio;
    this.o.curvas.forEach((c, k) => {
      const tela = this.amostras[k];
      tela.width = Math.round(24 * dpr);
      tela.height = Math.round(14 * dpr);
      const ctx = tela.getContext('2d');
      if (ctx) amostra(ctx, c, tela.width / 2, tela.height / 2, dpr);
    });
  }

  /**
   * The legend's values at a record of the data, or none.
   * @param {number | null | undefined} i
   */
  mostraValores(i) {
    const u = this.u;
    const ha = !!u && i !== null && i !== undefined && i >= 0 && i < u.data[0].length;
    // the values take their room only while there are some, so that the legend does not shift as the pointer moves
    this.legenda?.classList.toggle('lendo', ha);
    this.valorDeX.textContent = ha ? valorLido(u.data[0][i]) : '';
    this.valores.forEach((v, k) => { v.textContent = ha && u.series[k + 1].show ? valorLido(u.data[k + 1][i]) : ''; });
  }

  /** @returns {{width: number, height: number}} */
  tamanho() {
    const w = Math.max(260, this.alvo.clientWidth - 4);
    // on a wide screen short enough that the sliders under it stay in view
    const alto = innerWidth >= 1000 ? innerHeight - 400 : 460;
    return { width: w, height: Math.round(Math.min(460, alto, Math.max(240, w * 0.62))) };
  }

  ajustaTamanho() {
    if (this.u) {
      const s = this.tamanho();
      if (s.width !== this.u.width || s.height !== this.u.height) this.u.setSize(s);
    }
  }

  /**
   * Shows new data: the first array is x, the rest one per curve.
   * @param {ArrayLike<number | null>[]} colunas
   * @param {string} titulo
   * @param {((x: number) => number) | null} [formula] the first curve's formula, drawn smooth
   */
  mostra(colunas, titulo, formula = null) {
    this.formula = formula;
    this.titulo = titulo;
    this.cabeca.textContent = titulo;
    this.area.setAttribute('aria-label', titulo + ' — ' + t('grafico.descricao'));
    const dados = /** @type {uPlot.AlignedData} */ (/** @type {unknown} */ (colunas));
    if (this.u) {
      // a run on the same mesh (another Pe, or the rows of a volume picked
      // on a zoomed plot) keeps the x range zoomed to
      const u = this.u;
      const xAntes = /** @type {ArrayLike<number>} */ (u.data[0]);
      const { min, max } = u.scales.x;
      const zoom = min !== undefined && max !== undefined && (min !== xAntes[0] || max !== xAntes[xAntes.length - 1]);
      const mesmaMalha = xAntes.length === colunas[0].length && Array.prototype.every.call(xAntes, (v, i) => v === colunas[0][i]);
      u.setData(dados, true);
      if (zoom && mesmaMalha) u.setScale('x', { min, max });
      return;
    }
    const o = this.o;
    const desenhaMarcadores = (/** @type {uPlot} */ u) => {
      const ctx = u.ctx;
      const x = /** @type {ArrayLike<number>} */ (u.data[0]);
      const xmin = u.scales.x.min ?? -Infinity;
      const xmax = u.scales.x.max ?? Infinity;
      const i0 = primeiroAPartir(x, xmin);
      let fim = primeiroAPartir(x, xmax);
      if (fim >= x.length || x[fim] > xmax) fim--;
      const idx = registrosDesenhados(i0, fim, MARCADORES_POR_CURVA);
      const r = 3.5 * devicePixelRatio;
      ctx.save();
      ctx.beginPath();
      ctx.rect(u.bbox.left, u.bbox.top, u.bbox.width, u.bbox.height);
      ctx.clip();
      const formula = this.formula;
      if (formula && u.series[1].show) {
        // the first curve from its formula, a point every two pixels of the visible range
        ctx.strokeStyle = o.curvas[0].cor;
        ctx.lineWidth = 2 * devicePixelRatio;
        ctx.beginPath();
        for (let px = 0; px <= u.bbox.width; px += 2) {
          const xv = u.posToVal(px / devicePixelRatio, 'x');
          const y = u.valToPos(formula(Math.min(1, Math.max(0, xv))), 'y', true);
          if (px === 0) ctx.moveTo(u.bbox.left + px, y);
          else ctx.lineTo(u.bbox.left + px, y);
        }
        ctx.stroke();
      }
      ctx.lineWidth = 1.2 * devicePixelRatio;
      o.curvas.forEach((c, k) => {
        if (c.forma === null || !u.series[k + 1].show) return;
        const y = /** @type {ArrayLike<number | null>} */ (u.data[k + 1]);
        ctx.strokeStyle = c.cor;
        ctx.beginPath();
        for (const i of idx) {
          const v = y[i];
          if (v === null || v === undefined || !Number.isFinite(v)) continue;
          tracaMarcador(ctx, c.forma, u.valToPos(x[i], 'x', true), u.valToPos(v, 'y', true), r);
        }
        ctx.stroke();
      });
      o.desenhaExtra?.(u);
      ctx.restore();
    };
    /** @type {uPlot.Options} */
    const opcoes = {
      ...this.tamanho(),
      scales: {
        x: { time: false, ...(o.logX ? { distr: 3 } : {}) },
        y: o.logY ? { distr: 3 } : {},
      },
      axes: [{ label: o.rotuloX, ...(o.logX ? EIXO_LOG : {}) }, { label: o.rotuloY, ...(o.logY ? EIXO_LOG : {}) }],
      series: [
        { label: o.rotuloX },
        ...o.curvas.map((c, k) => ({
          label: c.nome,
          stroke: c.cor,
          width: c.linha || c.forma === null ? 2 : 0,
          dash: c.tracejado,
          spanGaps: false,
          points: { show: false },
          ...((c.forma !== null && !c.linha) || (k === 0 && this.formula) ? { paths: () => null } : {}),
        })),
      ],
      cursor: { drag: { x: true, y: false, setScale: true } },
      // the legend is the page's own, under the plot
      legend: { show: false },
      hooks: {
        draw: [desenhaMarcadores, () => this.posicionaMarca()],
        setCursor: [(u) => this.mostraValores(u.cursor.idx)],
        setSeries: [(u, i) => {
          if (i !== null && i > 0) this.caixas[i - 1].checked = !!u.series[i].show;
          this.mostraValores(u.cursor.idx);
        }],
      },
    };
    this.u = new uPlot(opcoes, dados, this.area);
    this.ligaClique(this.u);
  }

  /**
   * A click (or tap) on the plot that is not a drag reports its x to
   * aoClicar's function; a drag keeps zooming.
   * @param {uPlot} u
   */
  ligaClique(u) {
    /** @type {{x: number, y: number} | null} */
    let inicio = null;
    u.over.addEventListener('pointerdown', (e) => { inicio = { x: e.clientX, y: e.clientY }; });
    u.over.addEventListener('click', (e) => {
      const arrastou = inicio !== null && Math.hypot(e.clientX - inicio.x, e.clientY - inicio.y) > 4;
      inicio = null;
      if (arrastou || !this.clique) return;
      const x = u.posToVal(e.clientX - u.over.getBoundingClientRect().left, 'x');
      if (Number.isFinite(x)) this.clique(x);
    });
  }

  /**
   * What a click on the plot does with its x.
   * @param {(x: number) => void} f
   */
  aoClicar(f) {
    this.clique = f;
  }

  /**
   * Marks one x on the plot by a vertical line with a label, or none.
   * @param {number | null} x
   * @param {string} [rotulo]
   */
  marcaX(x, rotulo = '') {
    this.xMarcado = x;
    this.rotuloMarcado = rotulo;
    this.posicionaMarca();
  }

  /** The mark at its x on the plot's scale as drawn (after a zoom, a new run, a resize). */
  posicionaMarca() {
    const u = this.u;
    if (!u) return;
    if (!this.marca) {
      this.marca = document.createElement('div');
      this.marca.className = 'x-marcado';
      this.marca.append(document.createElement('span'));
      u.over.append(this.marca);
    }
    const x = this.xMarcado;
    const px = x === null || x === undefined ? NaN : u.valToPos(x, 'x');
    const dentro = Number.isFinite(px) && px >= 0 && px <= u.over.clientWidth;
    this.marca.hidden = !dentro;
    if (!dentro) return;
    this.marca.style.left = `${px}px`;
    // the label on the line's left near the right edge, where it would be cut
    this.marca.classList.toggle('a-esquerda', px > u.over.clientWidth * 0.8);
    /** @type {HTMLElement} */ (this.marca.firstChild).textContent = this.rotuloMarcado ?? '';
  }

  /**
   * Sets the x range from the visible one, moved by f(min, max) in the
   * axis's own measure (the logarithm on a log axis).
   * @param {(min: number, max: number) => [number, number]} f
   */
  mudaX(f) {
    const u = this.u;
    const { min, max } = u?.scales.x ?? {};
    if (!u || min === undefined || max === undefined) return;
    const log = !!this.o.logX;
    const [a, b] = f(log ? Math.log(min) : min, log ? Math.log(max) : max);
    u.setScale('x', { min: log ? Math.exp(a) : a, max: log ? Math.exp(b) : b });
  }

  /** @param {number} fator of the visible width, about its middle */
  zoom(fator) {
    this.mudaX((a, b) => [(a + b) / 2 - ((b - a) * fator) / 2, (a + b) / 2 + ((b - a) * fator) / 2]);
  }

  /** @param {number} fracao of the visible width, to the right when positive */
  desloca(fracao) {
    this.mudaX((a, b) => [a + (b - a) * fracao, b + (b - a) * fracao]);
  }

  tudo() {
    const u = this.u;
    if (!u) return;
    const x = /** @type {ArrayLike<number>} */ (u.data[0]);
    if (x.length > 0) u.setScale('x', { min: x[0], max: x[x.length - 1] });
  }

  /**
   * The picture as a PNG: the title, the plot and the legend on white.
   * @returns {Promise<Blob | null>}
   */
  png() {
    const u = this.u;
    if (!u) return Promise.resolve(null);
    const fonte = u.ctx.canvas;
    const dpr = devicePixelRatio;
    const faixa = 36 * dpr;
    const fonteDaLegenda = `${12 * dpr}px sans-serif`;
    // the legend's entries (a scheme that did not converge keeps its mark),
    // in as many rows as the picture's width needs
    const medida = /** @type {CanvasRenderingContext2D} */ (document.createElement('canvas').getContext('2d'));
    medida.font = fonteDaLegenda;
    /** @type {{cv: Curva, nome: string, x: number, fila: number}[]} */
    const entradas = [];
    let x = 10 * dpr;
    let fila = 0;
    this.o.curvas.forEach((cv, k) => {
      if (!u.series[k + 1].show) return;
      const nome = cv.nome + (this.marcasDasCurvas[k].textContent ? ' ⚠' : '');
      const largura = 24 * dpr + medida.measureText(nome).width;
      if (x > 10 * dpr && x + largura > fonte.width - 10 * dpr) { x = 10 * dpr; fila++; }
      entradas.push({ cv, nome, x, fila });
      x += largura + 8 * dpr;
    });
    const legenda = (28 + 20 * fila) * dpr;
    const c = document.createElement('canvas');
    c.width = fonte.width;
    c.height = fonte.height + faixa + legenda;
    const ctx = /** @type {CanvasRenderingContext2D} */ (c.getContext('2d'));
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, c.width, c.height);
    ctx.fillStyle = '#000';
    ctx.font = `${15 * dpr}px sans-serif`;
    ctx.textAlign = 'center';
    ctx.fillText(this.titulo, c.width / 2, 24 * dpr);
    ctx.drawImage(fonte, 0, faixa);
    ctx.textAlign = 'left';
    ctx.font = fonteDaLegenda;
    for (const e of entradas) {
      const y = faixa + fonte.height + (16 + 20 * e.fila) * dpr;
      amostra(ctx, e.cv, e.x + 10 * dpr, y - 4 * dpr, dpr);
      ctx.fillStyle = '#000';
      ctx.fillText(e.nome, e.x + 24 * dpr, y);
    }
    return new Promise((resolve) => c.toBlob(resolve, 'image/png'));
  }

  async salvaPng() {
    const b = await this.png();
    if (b) baixa(b, this.o.arquivoPng);
  }

  /**
   * Lines drawn over the curves, outside the curves' box and the legend
   * (the extra schemes switched on beside the plot): each its colour, its
   * dashes and one y for each x of the data shown; [] for none.  Drawn
   * through at most some 4000 points of the visible range, and into the PNG.
   * @param {{cor: string, tracejado?: number[], y: ArrayLike<number>}[]} linhas
   */
  mostraLinhas(linhas) {
    this.linhas = linhas;
    if (!this.comLinhas) {
      this.comLinhas = true;
      const antes = this.o.desenhaExtra;
      this.o.desenhaExtra = (u) => {
        antes?.(u);
        const x = /** @type {ArrayLike<number>} */ (u.data[0]);
        const i0 = Math.max(0, primeiroAPartir(x, u.scales.x.min ?? -Infinity) - 1);
        const fim = Math.min(x.length - 1, primeiroAPartir(x, u.scales.x.max ?? Infinity));
        const passo = Math.max(1, Math.floor((fim - i0) / 4000));
        const ctx = u.ctx;
        ctx.lineWidth = 1.5 * devicePixelRatio;
        for (const l of this.linhas ?? []) {
          if (l.y.length !== x.length) continue;
          ctx.strokeStyle = l.cor;
          ctx.setLineDash((l.tracejado ?? []).map((d) => d * devicePixelRatio));
          ctx.beginPath();
          for (let i = i0; i <= fim; i = i < fim && i + passo > fim ? fim : i + passo) {
            const px = u.valToPos(x[i], 'x', true);
            const py = u.valToPos(l.y[i], 'y', true);
            if (i === i0) ctx.moveTo(px, py);
            else ctx.lineTo(px, py);
            if (i === fim) break;
          }
          ctx.stroke();
        }
        ctx.setLineDash([]);
      };
    }
    this.u?.redraw(false, false);
  }
}

/**
 * The plot of T against x, as the plot script draws it.
 * @param {HTMLElement} alvo
 */
export function graficoT(alvo) {
  return new Grafico(alvo, {
    curvas: CURVAS.map((nome, k) => ({ nome, cor: CORES[k], forma: k === 0 ? null : FORMAS[k - 1] })),
    rotuloX: 'x',
    rotuloY: 'T',
    arquivoPng: 'T.png',
  });
}

/**
 * Saves a blob under a name, through the browser's download.
 * @param {Blob} blob
 * @param {string} nome
 */
export function baixa(blob, nome) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = nome;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}
