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
 * @property {(campo: 'Pe' | 'N' | 'alfa', valor: string, inicio: number, mostra: () => void) => ((() => void) | null)} adianta
 *   starts the live run of a value before anything on screen changes, and
 *   calls mostra (which shows the move) once, before the run is shown; it
 *   returns what shows the move at once, or null when the run cannot start
 *   so (the move then goes the ordinary way)
 */

/** The arrow keys' directions on a slider. */
const SETAS = /** @type {Record<string, number>} */ ({ ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1 });

/**
 * A range input's position one step from its value in direction d, within
 * its bounds, as the browser's own arrow keys move it.
 * @param {HTMLInputElement} s
 * @param {number} d
 */
function passoDoControle(s, d) {
  const min = Number(s.min);
  const max = Number(s.max);
  const passo = Number(s.step);
  const k = Math.round((Number(s.value) - min) / passo) + d;
  // the step's own decimals, so that 0.25 + 0.01 is 0.26
  const casas = (s.step.split('.')[1] ?? '').length;
  return Math.min(max, Math.max(min, Number((min + k * passo).toFixed(casas))));
}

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
    // a move's time counts from its event's own time stamp (the key's, or the pointer's input)
    this.pe.addEventListener('input', (e) => this.move('Pe', String(peDaPosicao(Number(this.pe.value))), false, e.timeStamp));
    this.n.addEventListener('input', (e) => this.move('N', String(nDaPosicao(Number(this.n.value))), false, e.timeStamp));
    this.alfa.addEventListener('input', (e) => this.move('alfa', String(Number(this.alfa.value)), false, e.timeStamp));
    for (const s of [this.pe, this.n, this.alfa]) s.addEventListener('change', () => this.solta());
    /** @type {(() => void) | null} a key's move whose run started before the screen showed it */
    this.pendente = null;
    // The arrow keys move the sliders here, not by the browser's default.
    // A change on screen in a key's own handler makes the browser hold back
    // everything else, the run's answer included, until it has drawn a
    // frame; so a live move by key first starts its run and shows the
    // slider, the form and the plot together once the answer is in.  N's
    // keys go to the next whole N the slider shows, not the next position.
    for (const [s, campo] of /** @type {const} */ ([[this.pe, 'Pe'], [this.n, 'N'], [this.alfa, 'alfa']])) {
      s.addEventListener('keydown', (e) => {
        const d = SETAS[e.key];
        if (!d) return;
        e.preventDefault();
        this.mostraPendente();
        const p = campo === 'N' ? proximaPosicaoDoN(Number(s.value), d) : passoDoControle(s, d);
        if (p === Number(s.value)) return;
        const valor = campo === 'Pe' ? String(peDaPosicao(p)) : campo === 'N' ? String(nDaPosicao(p)) : String(p);
        const mostra = () => {
          s.value = String(p);
          this.mostraValor(campo, valor);
        };
        if (this.executaAoMover() && (campo !== 'N' || Number(valor) <= N_VIVO)) {
          this.pendente = this.l.adianta(campo, valor, e.timeStamp, mostra);
          if (this.pendente) return;
          mostra();
          this.l.executa(e.timeStamp);
          return;
        }
        mostra();
        if (this.executaAoMover()) this.l.executa(e.timeStamp);
        this.solta();
      });
    }
  }

  /** Shows at once a key's move still waiting for its run's answer. */
  mostraPendente() {
    const p = this.pendente;
    this.pendente = null;
    p?.();
  }

  /**
   * @param {'Pe' | 'N' | 'alfa'} campo
   * @param {string} valor
   * @param {boolean} soltou
   */
  move(campo, valor, soltou, inicio = performance.now()) {
    this.mostraValor(campo, valor);
    if (soltou || this.executaAoMover()) this.l.executa(inicio);
  }

  /**
   * A slider's value in the form (and so in the text) and in its readout.
   * @param {'Pe' | 'N' | 'alfa'} campo
   * @param {string} valor
   */
  mostraValor(campo, valor) {
    this.l.define(campo, valor);
    this.saidas[campo].value = valor;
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
