// The run controller: the state of the page's runs of its case, apart from
// the page's elements (principal.js connects them).  It owns what is
// running, what waits to supersede it and what the controls show.
//
// The rule: one run at a time, the case's and the studies' alike.  A run asked for while one is going waits
// for it to end; of the requests that come meanwhile only the latest is
// kept, and an earlier waiting one is superseded (never run; its caller
// hears 'superado').  Every run that ends is handed whole to aoTerminar
// before the next one starts, so that what the page shows (the plot, the
// listing, the files, the status) is always that one run's, of the text
// that ran.  Cancel ends the run going and drops the one waiting.
//
//   const c = new Controle(executor, (estado) => …, (pedido, desfecho) => …);
//   await c.pede({programa: 'veltrasond', arquivos, opcoes, caso});
//   // {tipo: 'feito', resultado, ms} | {tipo: 'superado'} | {tipo: 'cancelado'} | {tipo: 'falhou', erro}

import { Cancelada } from './execucao.js';

/** @typedef {import('./execucao.js').Arquivos} Arquivos */
/** @typedef {import('./execucao.js').Opcoes} Opcoes */
/** @typedef {import('./execucao.js').ResultadoComColunas} ResultadoComColunas */

/**
 * Each program's steps: the status's words when it starts, then the command
 * lines that mark its later steps (the prefix, the status's words, the step).
 * @type {Record<string, {inicio: string, passos: [string, string, number][]}>}
 */
export const PASSOS = {
  veltrasond: {
    inicio: 'passo.inicio',
    passos: [['notepad veltrasond.ent', 'passo.leitura', 1], ['wgnuplot', 'passo.grafico', 2], ['notepad', 'passo.listagem', 3]],
  },
  'veltrasond-convergencia': { inicio: 'estudo.rodando', passos: [['wgnuplot', 'estudo.grafico', 2]] },
  'veltrasond-varredura': { inicio: 'estudo.rodando', passos: [['wgnuplot', 'estudo.grafico', 2]] },
};

/**
 * @template C
 * @typedef {object} Pedido
 * @property {string} programa
 * @property {Arquivos} arquivos
 * @property {Opcoes} opcoes
 * @property {C} caso  what the page ran (its text, live or not), handed back at the end
 * @property {boolean} [semPassos] a run too short to show its steps (a
 *   slider's): the status shows its start and its end, and the worker
 *   sends no step on the way
 */

/**
 * @typedef {{tipo: 'feito', resultado: ResultadoComColunas, ms: number}
 *   | {tipo: 'superado'} | {tipo: 'cancelado'} | {tipo: 'falhou', erro: string}} Desfecho
 */

/**
 * What the controls show.
 * @template C
 * @typedef {object} Estado
 * @property {C | null} atual      the case running, or null
 * @property {C | null} espera     the case waiting for it, or null
 * @property {boolean} esperando   a request waits for it
 * @property {number} progresso    the running run's step, 0 to 3
 * @property {[string, ...(string | number)[]] | null} passo the status line's key and values
 */

/**
 * @typedef {object} Executor
 * @property {(programa: string, arquivos: Arquivos, opcoes: Opcoes, aoPasso?: (linha: string) => void) => Promise<ResultadoComColunas>} executa
 * @property {() => void} cancela
 */

/** @template C */
export class Controle {
  /**
   * @param {Executor} executor
   * @param {(estado: Estado<C>) => void} aoMudar         after every change of the state
   * @param {(pedido: Pedido<C>, desfecho: Desfecho) => void} aoTerminar a run ended, before the next starts
   * @param {() => number} [relogio] milliseconds
   */
  constructor(executor, aoMudar, aoTerminar, relogio = () => performance.now()) {
    this.executor = executor;
    this.aoMudar = aoMudar;
    this.aoTerminar = aoTerminar;
    this.relogio = relogio;
    /** @type {Pedido<C> | null} */
    this.atual = null;
    /** @type {{pedido: Pedido<C>, inicio: number, resolve: (d: Desfecho) => void} | null} */
    this.espera = null;
    this.progresso = 0;
    /** @type {[string, ...(string | number)[]] | null} */
    this.passo = null;
  }

  /** @returns {Estado<C>} */
  estado() {
    return { atual: this.atual ? this.atual.caso : null, espera: this.espera ? this.espera.pedido.caso : null, esperando: this.espera !== null, progresso: this.progresso, passo: this.passo };
  }

  /**
   * Asks for a run: at once when none is going, else after it.
   * @param {Pedido<C>} pedido
   * @param {number} [inicio] when it was asked for (the run's time counts from it)
   * @returns {Promise<Desfecho>}
   */
  pede(pedido, inicio = this.relogio()) {
    if (!this.atual) return this.inicia(pedido, inicio);
    return new Promise((resolve) => {
      this.espera?.resolve({ tipo: 'superado' });
      this.espera = { pedido, inicio, resolve };
      this.aoMudar(this.estado());
    });
  }

  /** Ends the run going and drops the one waiting. */
  cancela() {
    const e = this.espera;
    this.espera = null;
    e?.resolve({ tipo: 'cancelado' });
    if (this.atual) this.executor.cancela();
    else if (e) {
      this.passo = ['passo.cancelado'];
      this.aoMudar(this.estado());
    }
  }

  /**
   * @param {Pedido<C>} pedido
   * @param {number} inicio
   * @returns {Promise<Desfecho>}
   */
  async inicia(pedido, inicio) {
    this.atual = pedido;
    this.progresso = 0;
    this.passo = [PASSOS[pedido.programa]?.inicio ?? 'passo.inicio'];
    this.aoMudar(this.estado());
    /** @type {Desfecho} */
    let d;
    try {
      const resultado = await this.executor.executa(pedido.programa, pedido.arquivos, pedido.opcoes, pedido.semPassos ? undefined : (linha) => this.segue(linha));
      d = { tipo: 'feito', resultado, ms: this.relogio() - inicio };
      this.passo = resultado.status === 0 ? ['passo.fim', Math.round(d.ms), resultado.status] : ['passo.falhou', resultado.status];
    } catch (e) {
      if (e instanceof Cancelada) {
        d = { tipo: 'cancelado' };
        this.passo = ['passo.cancelado'];
      } else {
        d = { tipo: 'falhou', erro: String(e instanceof Error ? e.message : e) };
        this.passo = ['passo.erro', d.erro.trim()];
      }
    }
    this.atual = null;
    this.progresso = 0;
    this.aoTerminar(pedido, d);
    const proximo = this.espera;
    this.espera = null;
    if (proximo) this.inicia(proximo.pedido, proximo.inicio).then(proximo.resolve);
    else this.aoMudar(this.estado());
    return d;
  }

  /**
   * A command line the run issued: its step, when it is a later one.
   * @param {string} linha
   */
  segue(linha) {
    if (!this.atual) return;
    const p = (PASSOS[this.atual.programa]?.passos ?? []).find(([prefixo]) => linha.startsWith(prefixo));
    if (p && p[2] > this.progresso) {
      this.progresso = p[2];
      this.passo = [p[1]];
      this.aoMudar(this.estado());
    }
  }
}
