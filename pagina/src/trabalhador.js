// The worker: runs the program (or a study) on a folder of files, off the
// page's thread.  The build puts it after the modules' own code in one Blob,
// so the modules' factories are globals here.
//
// Messages in:  {tipo: 'executa', id, programa, arquivos, opcoes, passos},
//   or {tipo: 'linhas', id, programa, arquivos, volume} for the rows of the
//   schemes alone (a page's second worker computes them while the first runs);
//   arquivos: {name: bytes | null} (a name ending in '/' with null is an
//   empty folder); opcoes: {agora?: 'YYYY-MM-DD HH:MM:SS', argumento?: string,
//   argumentos?: string[]} (argumentos, the whole command line, for the studies);
//   passos: false when the page shows no step of this run.
// Messages out: {tipo: 'passo', id, comando} for each command line the run
//   issues, as it issues it; {tipo: 'fim', id, resultado} at the end (for
//   the rows alone resultado = {status: 0, erro: '', comandos: [],
//   arquivos: {}, linhas}), with
//   resultado = {status, erro, comandos, arquivos, titulo, colunas}, every
//   file's bytes transferred; colunas, after a good run of the program, are
//   T.dat's nine columns read here, so that a large T.dat never holds up
//   the page.
//
// One instance of each module serves run after run (the module starts each
// run from a clean state).  An instance that breaks (out of memory beyond
// what the program can report) is dropped and the next run makes a new one.

import { ligacao } from './ligacao.js';
import { leTdat } from './dados.js';

/** @typedef {import('./ligacao.js').Arquivos} Arquivos */
/** @typedef {import('./ligacao.js').ResultadoDoModulo} ResultadoDoModulo */

/** The worker's global scope, as far as this file uses it. */
const escopo = /** @type {{postMessage(m: unknown, o?: {transfer: Transferable[]}): void, onmessage: ((e: MessageEvent) => void) | null}} */ (
  /** @type {unknown} */ (self));

/** @type {Record<string, ReturnType<typeof ligacao.cria> | undefined>} */
const instancias = {};

/**
 * @param {{tipo: 'executa' | 'linhas', id: number, programa: string, arquivos: Arquivos, opcoes: {agora?: string, argumento?: string, argumentos?: string[]}, passos?: boolean, volume?: number}} pedido
 * @returns {Promise<ResultadoDoModulo>}
 */
async function executa(pedido) {
  const { id, programa, arquivos, opcoes } = pedido;
  let feita = instancias[programa];
  if (!feita) {
    feita = ligacao.cria(programa);
    instancias[programa] = feita;
  }
  let criada;
  try {
    criada = await feita;
  } catch (e) {
    delete instancias[programa];
    return { status: 1, erro: 'run-time error: ' + ligacao.descreveFalha(e) + '\n', comandos: [], arquivos: {} };
  }
  if (pedido.tipo === 'linhas') {
    try {
      return { status: 0, erro: '', comandos: [], arquivos: {}, linhas: criada.linhas(arquivos, pedido.volume ?? 0) };
    } catch (e) {
      delete instancias[programa];
      return { status: 0, erro: '', comandos: [], arquivos: {}, linhas: { erro: 'run-time error: ' + ligacao.descreveFalha(e) + '\n' } };
    }
  }
  try {
    // the steps only when the page shows them (not a slider's run)
    const aoComando = pedido.passos === false ? undefined : (/** @type {string} */ linha) => escopo.postMessage({ tipo: 'passo', id, comando: linha });
    return criada.executa(arquivos, { ...opcoes, ...(aoComando ? { aoComando } : {}) });
  } catch (e) {
    // the instance is no longer usable: a new one serves the next run
    delete instancias[programa];
    return { status: 1, erro: 'run-time error: ' + ligacao.descreveFalha(e) + '\n', comandos: [], arquivos: {} };
  }
}

/**
 * A run's whole answer: the module's result, T.dat's columns read, every
 * file's bytes transferred.
 * @param {{tipo: 'executa' | 'linhas', id: number, programa: string, arquivos: Arquivos, opcoes: {agora?: string, argumento?: string, argumentos?: string[]}, passos?: boolean, volume?: number}} pedido
 */
async function responde(pedido) {
  /** @type {ResultadoDoModulo & {colunas?: Float64Array[]}} */
  const resultado = await executa(pedido);
  const tdat = resultado.arquivos['T.dat'];
  if (pedido.programa === 'veltrasond' && resultado.status === 0 && tdat) resultado.colunas = leTdat(tdat);
  /** @type {Transferable[]} */
  const transferiveis = (resultado.colunas ?? []).map((c) => c.buffer);
  for (const b of Object.values(resultado.arquivos)) {
    // a file's own buffer (a large one resizable, of the room it grew to) goes over as it is
    if (b && b.byteOffset === 0 && (b.byteLength === b.buffer.byteLength || /** @type {ArrayBuffer} */ (b.buffer).resizable)) transferiveis.push(/** @type {ArrayBuffer} */ (b.buffer));
  }
  escopo.postMessage({ tipo: 'fim', id: pedido.id, resultado }, { transfer: transferiveis });
}

/**
 * Runs are taken one at a time, in the order asked.  Whatever fails in one
 * (reading its columns, handing its files over) ends that run with its
 * report, and the next run goes on.
 */
let fila = Promise.resolve();

escopo.onmessage = (e) => {
  const pedido = e.data;
  if (pedido.tipo !== 'executa' && pedido.tipo !== 'linhas') return;
  fila = fila.then(() => responde(pedido)).catch((x) => {
    const resultado = { status: 1, erro: 'run-time error: ' + ligacao.descreveFalha(x) + '\n', comandos: [], arquivos: {} };
    escopo.postMessage({ tipo: 'fim', id: pedido.id, resultado });
  }).catch(() => { /* not even the report could be sent: the page's worker error handler is left */ });
};
