// The extra schemes as curves on the plot of T: a box of their names beside
// the plot, none checked as the page opens.  Each one checked is asked of
// the run (the module's opcoes.extras, solved by the program's own code on
// the input the run read) and drawn as a dashed line in its colour through
// T(0) = 0, its values at the volumes' centres and T(1) = 1; the program's
// seven curves and its files are not touched.  A note under the box says
// how each iterated one ended, or why none could be had.

import { t } from './idioma.js';
import { corDoExtra, montaEscolha, nomesEscolhidos } from './esquemas_extras.js';

/**
 * @typedef {{nome: string, iterativo: boolean, iteracao: number, convergiu: boolean, solucoes?: number, T: Float64Array,
 *   aW?: Float64Array, aP?: Float64Array, aE?: Float64Array, b?: Float64Array}} Extra
 *   one extra scheme's solution, as the module gives it, with its rows when asked for
 */

export class CurvasExtras {
  /**
   * @param {HTMLElement} alvo the panel (emptied)
   * @param {import('./grafico.js').Grafico} grafico the plot of T
   * @param {() => void} executa runs the case again (a scheme switched on needs its numbers)
   */
  constructor(alvo, grafico, executa) {
    this.grafico = grafico;
    this.executa = executa;
    this.escolha = document.createElement('div');
    this.nota = document.createElement('p');
    this.nota.className = 'nota';
    this.nota.setAttribute('aria-live', 'polite');
    alvo.replaceChildren(this.escolha, this.nota);
    montaEscolha(this.escolha, 'extra', 'esquemas.grafico', false, () => this.mudou());
    /** @type {Extra[]} the solutions of the run shown */
    this.extras = [];
    /** @type {ArrayLike<number>} the x of the run shown: 0, the centres, 1 */
    this.x = [];
    /** @type {string} why the run shown has no extra curves, '' when it has */
    this.erro = '';
  }

  /** sweby's β as typed in the box. */
  beta() {
    const b = /** @type {HTMLInputElement | null} */ (this.escolha.querySelector('input[type=text]'));
    return b ? b.value.trim() : '';
  }

  /** The names checked, for the run's opcoes.extras. */
  pedido() {
    return nomesEscolhidos(this.escolha);
  }

  /** A box changed: one switched off is taken away at once; one switched on runs the case. */
  mudou() {
    const pedidos = this.pedido();
    if (pedidos.every((n) => this.extras.some((e) => e.nome === n))) this.desenha();
    else this.executa();
  }

  /**
   * A run's extra schemes, with the x of its T.dat (0, the centres, 1).
   * @param {Extra[] | {erro: string} | undefined} extras
   * @param {ArrayLike<number>} x
   */
  mostra(extras, x) {
    this.x = x;
    this.extras = Array.isArray(extras) ? extras : [];
    this.erro = extras && !Array.isArray(extras) ? extras.erro.trimEnd() : '';
    this.desenha();
  }

  desenha() {
    const pedidos = this.pedido();
    const n = this.x.length;
    const mostrados = this.extras.filter((e) => pedidos.includes(e.nome) && e.T.length + 2 === n);
    this.grafico.mostraLinhas(mostrados.map((e) => {
      const y = new Float64Array(n);
      y.set(e.T, 1);
      y[n - 1] = 1;
      return { cor: corDoExtra(e.nome), tracejado: [7, 4], y };
    }));
    this.nota.textContent = this.erro || mostrados.filter((e) => e.iterativo).map((e) => (e.convergiu
      ? t('extras.convergiu', e.nome, e.iteracao) : t('extras.nao.convergiu', e.nome, e.iteracao))).join(' ');
  }

  /** The note in the page's language (it changed). */
  traduz() {
    this.desenha();
  }
}
