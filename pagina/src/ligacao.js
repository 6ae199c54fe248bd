// The binding to the programs' WebAssembly modules: the only place that
// knows how an instance is made and how it runs a case.  Runs inside the
// worker, where the build has put each module's factory as a global.
//
// A module's instance runs case after case: instancia.executa(arquivos,
// opcoes) is synchronous, gives each run a fresh folder of its in-memory
// file system, calls opcoes.aoComando with each command line as the run
// issues it, and returns {status, erro, comandos, arquivos, titulo};
// instancia.linhas(arquivos, volume) gives the rows of the schemes alone.

/**
 * @typedef {Record<string, Uint8Array | null>} Arquivos
 * @typedef {{agora?: string, argumento?: string, argumentos?: string[], aoComando?: (linha: string) => void}} OpcoesDoModulo
 * @typedef {{status: number, erro: string, comandos: string[], arquivos: Arquivos, titulo?: string, linhas?: unknown}} ResultadoDoModulo
 * @typedef {{executa(arquivos: Arquivos, opcoes: OpcoesDoModulo): ResultadoDoModulo,
 *   linhas(arquivos: Arquivos, volume: number): unknown}} Instancia
 *   linhas: the rows a good run would give, without the run (the program's module only)
 */

/** The factory's global name for each program. */
const FABRICAS = /** @type {Record<string, string>} */ ({
  veltrasond: 'VeltrasondModulo',
  'veltrasond-convergencia': 'VeltrasondConvergenciaModulo',
  'veltrasond-varredura': 'VeltrasondVarreduraModulo',
});

export const ligacao = {
  /**
   * A new instance of a program's module.
   * @param {string} programa
   * @returns {Promise<Instancia>}
   */
  async cria(programa) {
    const fabrica = (/** @type {any} */ (globalThis))[FABRICAS[programa]];
    if (typeof fabrica !== 'function') throw new Error(programa + ' is not in this page');
    return fabrica({ print() {}, printErr() {} });
  },

  /**
   * The text of a failure that broke the module itself.
   * @param {unknown} e
   * @returns {string}
   */
  descreveFalha(e) {
    const s = e instanceof Error ? e.message : String(e);
    return /memory|alloc/i.test(s) ? 'not enough memory for this run in the browser (' + s + ')' : s;
  },
};
