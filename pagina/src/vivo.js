// Live mode: sliders for Pe (logarithmic, both signs), N (logarithmic) and
// alfa.  A move sets the value in the form (and so in the text) and asks
// for a run; at N ≤ 1000 on every move, above that when the slider is let
// go.  Moves that come while a run is going wait for it, the latest
// superseding the others (the run controller's rule, controle.js).

import { numero, inteiro } from './entrada.js';

/** The largest N run on every move; above it, a run waits for the release. */
export const N_VIVO = 1000;
const PE_MIN = -3;          // log10 of the smallest |Pe| on the slider
const PE_DECADAS = 5.85;    // up to about 708, under the overflow limit
const N_MAX = 1e6;

/**
 * Pe of a slider position, -100..100: the sign of the position, the
 * magnitude 10^(-3 + 5.85·|p|/100) to four significant digits.
 * @param {number} p
 */
export function peDaPosicao(p) {
  const m = Math.pow(10, PE_MIN + (PE_DECADAS * Math.abs(p)) / 100);
  return (p < 0 ? -1 : 1) * Number(m.toPrecision(4));
}

/** @param {number} pe */
export function posicaoDoPe(pe) {
  if (!Number.isFinite(pe) || pe === 0) return 0;
  const p = Math.round(((Math.log10(Math.abs(pe)) - PE_MIN) * 100) / PE_DECADAS);
  return Math.sign(pe) * Math.max(0, Math.min(100, p));
}

/**
 * N of a slider position, 0..1000: from 3 to 10^6, logarithmically.
 * @param {number} p
 */
export function nDaPosicao(p) {
  return Math.round(Math.pow(10, Math.log10(3) + ((Math.log10(N_MAX) - Math.log10(3)) * p) / 1000));
}

/** @param {number} n */
export function posicaoDoN(n) {
  if (!Number.isFinite(n) || n < 3) return 0;
  return Math.max(0, Math.min(1000, Math.round(((Math.log10(n) - Math.log10(3)) * 1000) / (Math.log10(N_MAX) - Math.log10(3)))));
}

/**
 * The slider's position one step from p in direction d (1 or -1): the
 * nearest position whose N differs from p's, so that each key press
 * changes N (10, 11, 12… where the scale gives several positions a number).
 * @param {number} p
 * @param {number} d
 */
export function proximaPosicaoDoN(p, d) {
  const n = nDaPosicao(p);
  let q = p;
  while (q + d >= 0 && q + d <= 1000) {
    q += d;
    if (nDaPosicao(q) !== n) return q;
  }
  return q;
}

/**
 * @typedef {object} Ligacoes
 * @property {(campo: 'Pe' | 'N' | 'alfa', valor: string) => void} define sets a value in the form
 * @property {() => Record<string, string>} valores the form's values
 * @property {(inicio: number) => Promise<void>} executa one live run, its start time for the figure
 */

export class ModoVivo {
  /**
   * @param {Document} doc
   * @param {Ligacoes} l
   */
  constructor(doc, l) {
    this.l = l;
    this.pe = /** @type {HTMLInputElement} */ (doc.getElementById('vivo-Pe'));
    this.n = /** @type {HTMLInputElement} */ (doc.getElementById('vivo-N'));
    this.alfa = /** @type {HTMLInputElement} */ (doc.getElementById('vivo-alfa'));
    this.saidas = {
      Pe: /** @type {HTMLOutputElement} */ (doc.getElementById('vivo-Pe-valor')),
      N: /** @type {HTMLOutputElement} */ (doc.getElementById('vivo-N-valor')),
      alfa: /** @type {HTMLOutputElement} */ (doc.getElementById('vivo-alfa-valor')),
    };
    // a move's time counts from its input event's own time stamp
    this.pe.addEventListener('input', (e) => this.move('Pe', String(peDaPosicao(Number(this.pe.value))), false, e.timeStamp));
    this.n.addEventListener('input', (e) => this.move('N', String(nDaPosicao(Number(this.n.value))), false, e.timeStamp));
    this.alfa.addEventListener('input', (e) => this.move('alfa', String(Number(this.alfa.value)), false, e.timeStamp));
    for (const s of [this.pe, this.n, this.alfa]) s.addEventListener('change', () => this.solta());
    // N's arrow keys go to the next whole N the slider shows, not the next position
    this.n.addEventListener('keydown', (e) => {
      const d = { ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1 }[e.key];
      if (!d) return;
      e.preventDefault();
      this.n.value = String(proximaPosicaoDoN(Number(this.n.value), d));
      this.move('N', String(nDaPosicao(Number(this.n.value))), false, e.timeStamp);
      this.solta();
    });
  }

  /**
   * @param {'Pe' | 'N' | 'alfa'} campo
   * @param {string} valor
   * @param {boolean} soltou
   */
  move(campo, valor, soltou, inicio = performance.now()) {
    this.l.define(campo, valor);
    this.saidas[campo].value = valor;
    if (soltou || this.executaAoMover()) this.l.executa(inicio);
  }

  /** Whether a move runs the case at once (N at most N_VIVO), rather than on release. */
  executaAoMover() {
    const n = inteiro(this.l.valores().N);
    return Number.isFinite(n) && n <= N_VIVO;
  }

  solta() {
    const n = inteiro(this.l.valores().N);
    if (!(Number.isFinite(n) && n <= N_VIVO)) this.l.executa(performance.now());
  }

  /** The sliders follow the form (a value typed or loaded). */
  acompanha() {
    const v = this.l.valores();
    const pe = numero(v.Pe);
    const n = inteiro(v.N);
    const a = numero(v.alfa);
    if (document.activeElement !== this.pe && Number.isFinite(pe)) this.pe.value = String(posicaoDoPe(pe));
    if (document.activeElement !== this.n && Number.isFinite(n)) this.n.value = String(posicaoDoN(n));
    if (document.activeElement !== this.alfa && Number.isFinite(a)) this.alfa.value = String(a);
    this.saidas.Pe.value = v.Pe;
    this.saidas.N.value = v.N;
    this.saidas.alfa.value = v.alfa;
    // a screen reader reads the value, not the position
    this.pe.setAttribute('aria-valuetext', 'Pe = ' + v.Pe);
    this.n.setAttribute('aria-valuetext', 'N = ' + v.N);
    this.alfa.setAttribute('aria-valuetext', 'alfa = ' + v.alfa);
  }
}
