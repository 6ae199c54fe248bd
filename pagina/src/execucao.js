// The run interface: the page's one way to run the program or a study.  It
// owns the worker (made from a Blob of the page's own copy of the modules
// and the worker's code, so a page opened from disk needs no other file),
// takes runs one at a time, reports each command line as the run issues it
// (the run's steps) and can cancel a run by ending the worker; the next run
// then starts a new one.
//
// executa('veltrasond', {'veltrasond.ent': bytes, 'T.gnu': bytes}, {}) resolves
// to {status: 0, erro: '', comandos: ['notepad veltrasond.ent', …],
// arquivos: {'T.dat': bytes, …}}; a cancelled run rejects with Cancelada.

import { foraDaPasta } from './nomes.js';

/**
 * @typedef {Record<string, Uint8Array | null>} Arquivos
 * @typedef {{agora?: string, argumento?: string, argumentos?: string[], linhas?: true | number, extras?: string[], linhasAParte?: boolean}} Opcoes
 * @typedef {{status: number, erro: string, comandos: string[], arquivos: Arquivos}} Resultado
 * @typedef {Resultado & {colunas?: Float64Array[], titulo?: string, linhas?: import('./explicacao.js').Linhas,
 *   extras?: import('./curvas_extras.js').Extra[] | {erro: string}}} ResultadoComColunas
 *   also T.dat's columns, read in the worker, the window title the run set,
 *   the schemes' rows and the extra schemes' solutions when asked for
 *   (opcoes.linhas, opcoes.extras)
 */

/**
 * The script interface's arguments checked (names and arguments are
 * Latin-1 text, one character a byte; no name leaves the run's folder),
 * and its options as the module takes them.  Throws a TypeError saying
 * what is wrong.
 * @param {Arquivos} arquivos
 * @param {{agora?: string, argumento?: string}} opcoes
 * @returns {Opcoes}
 */
export function confereArgumentos(arquivos, opcoes) {
  if (typeof arquivos !== 'object' || arquivos === null) throw new TypeError('arquivos: an object of name → Uint8Array');
  const latin1 = (/** @type {string} */ x) => /^[\x01-\xff]*$/.test(x);
  for (const [nome, b] of Object.entries(arquivos)) {
    if (nome.endsWith('/') ? b !== null : !(b instanceof Uint8Array)) throw new TypeError('arquivos["' + nome + '"]: a Uint8Array (null for a folder ending in /)');
    if (!latin1(nome)) throw new TypeError('arquivos["' + nome + '"]: a name of Latin-1 characters');
    if (foraDaPasta(nome)) throw new TypeError('arquivos["' + nome + '"]: a name outside the run\'s folder');
  }
  if (opcoes.argumento !== undefined && !latin1(String(opcoes.argumento))) throw new TypeError('opcoes.argumento: Latin-1 characters');
  /** @type {Opcoes} */
  const o = {};
  if (opcoes.agora !== undefined) {
    if (!/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/.test(opcoes.agora)) throw new TypeError('opcoes.agora: "YYYY-MM-DD HH:MM:SS"');
    o.agora = opcoes.agora;
  }
  if (opcoes.argumento !== undefined) o.argumento = String(opcoes.argumento);
  return o;
}

export class Cancelada extends Error {
  constructor() {
    super('run cancelled');
    this.name = 'Cancelada';
  }
}

export class Executor {
  /** @param {string} codigo the worker's whole script: modules, then trabalhador.js */
  constructor(codigo) {
    this.url = URL.createObjectURL(new Blob([codigo], { type: 'text/javascript' }));
    /** @type {(Worker | null)[]} the runs' worker, and the one of a large mesh's rows */
    this.workers = [null, null];
    this.proximo = 1;
    /** @type {Map<number, {resolve: (r: ResultadoComColunas) => void, reject: (e: Error) => void, aoPasso?: (linha: string) => void}>} */
    this.pendentes = new Map();
  }

  /**
   * @param {number} [k] 0 for the runs, 1 for a large mesh's rows
   * @returns {Worker}
   */
  trabalhador(k = 0) {
    const feito = this.workers[k];
    if (feito) return feito;
    const w = new Worker(this.url);
    w.onmessage = (e) => {
      const m = e.data;
      const p = this.pendentes.get(m.id);
      if (!p) return;
      if (m.tipo === 'passo') p.aoPasso?.(m.comando);
      else if (m.tipo === 'fim') {
        this.pendentes.delete(m.id);
        const { status, erro, comandos, arquivos, colunas, titulo, linhas, extras } = m.resultado;
        p.resolve({ status, erro, comandos, arquivos, ...(colunas ? { colunas } : {}), ...(titulo ? { titulo } : {}), ...(linhas ? { linhas } : {}), ...(extras ? { extras } : {}) });
      }
    };
    // a worker that dies (the browser ended it for its memory) fails every
    // run it held; the next run starts a new one
    w.onerror = (e) => {
      e.preventDefault();
      this.encerra(() => new Error('run-time error: the run ended the browser\'s worker: ' + (e.message || 'out of memory') + '\n'));
    };
    this.workers[k] = w;
    return w;
  }

  /**
   * @param {() => Error} falha
   */
  encerra(falha) {
    for (const w of this.workers) w?.terminate();
    this.workers = [null, null];
    const p = [...this.pendentes.values()];
    this.pendentes.clear();
    for (const x of p) x.reject(falha());
  }

  /**
   * @param {string} programa 'veltrasond', 'veltrasond-convergencia' or 'veltrasond-varredura'
   * @param {Arquivos} arquivos the folder before the run
   * @param {Opcoes} opcoes
   * @param {(linha: string) => void} [aoPasso] called with each command line as it is issued
   * @returns {Promise<ResultadoComColunas>}
   */
  executa(programa, arquivos, opcoes, aoPasso) {
    const { linhasAParte, ...o } = opcoes;
    if (linhasAParte && programa === 'veltrasond' && typeof o.linhas === 'number') {
      const { linhas: volume, ...semLinhas } = o;
      const linhas = this.pede(1, { tipo: 'linhas', programa, volume }, { 'veltrasond.ent': arquivos['veltrasond.ent'] ?? null });
      const execucao = this.pede(0, { tipo: 'executa', programa, opcoes: semLinhas, passos: aoPasso !== undefined }, arquivos, aoPasso);
      return Promise.all([execucao, linhas]).then(([r, l]) => (r.status === 0 && l.linhas ? { ...r, linhas: l.linhas } : r));
    }
    return this.pede(0, { tipo: 'executa', programa, opcoes: o, passos: aoPasso !== undefined }, arquivos, aoPasso);
  }

  /**
   * One request to worker k, with a copy of the files transferred.
   * @param {number} k
   * @param {Record<string, unknown>} mensagem
   * @param {Arquivos} arquivos
   * @param {(linha: string) => void} [aoPasso]
   * @returns {Promise<ResultadoComColunas>}
   */
  pede(k, mensagem, arquivos, aoPasso) {
    const id = this.proximo++;
    /** @type {Arquivos} */
    const copia = {};
    for (const [n, b] of Object.entries(arquivos)) copia[n] = b === null ? null : b.slice();
    return new Promise((resolve, reject) => {
      this.pendentes.set(id, { resolve, reject, aoPasso });
      this.trabalhador(k).postMessage({ ...mensagem, id, arquivos: copia }, [...Object.values(copia)].filter((b) => b !== null).map((b) => /** @type {ArrayBuffer} */ (/** @type {Uint8Array} */ (b).buffer)));
    });
  }

  /** Ends the runs in progress and waiting: each rejects with Cancelada. */
  cancela() {
    this.encerra(() => new Cancelada());
  }
}
