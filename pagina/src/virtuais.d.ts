// The modules the build makes: the worker's whole script with the
// programs' modules in it, and the example's two files.
declare module 'veltrasond:trabalhador' {
  /** the worker's script: each program's module, then trabalhador.js */
  export const codigo: string;
  /** the programs whose modules it holds */
  export const programas: string[];
}
declare module 'veltrasond:exemplos' {
  /** examples/veltrasond.ent */
  export const ent: Uint8Array;
  /** examples/T.gnu */
  export const gnu: Uint8Array;
}
