// A case in the page's address: the seven values in the fragment, so that a
// link reproduces the case.  The address carries values only: the page builds
// the input text from them, so nothing but a case of seven values can reach
// the program from a link.
//
// paraFragmento({caso:'teste1', N:'10', …}) gives
// '#caso=teste1&N=10&Pe=1.0&alfa=0.25&itmax=100&tol=1.0d-10&titulo=Caso%20de%20teste'.

import { CAMPOS, escreveValor, numero, inteiro } from './entrada.js';
import { foraDaPasta } from './nomes.js';

/** @typedef {import('./entrada.js').Campo} Campo */
/** @typedef {Record<Campo, string>} Valores */

/**
 * @param {Valores} v
 * @returns {string}
 */
export function paraFragmento(v) {
  return '#' + CAMPOS.map((c) => c + '=' + encodeURIComponent(v[c])).join('&');
}

/**
 * The longest fragment read: seven values, the texts at their longest with
 * every character escaped, and room to spare.  A longer one is refused at
 * once, without reading it.
 */
export const MAIOR_FRAGMENTO = 2048;

/**
 * The start of a text a notice quotes, so that a long one never fills it.
 * @param {string} s
 */
function inicio(s) {
  return s.length > 40 ? s.slice(0, 40) + '…' : s;
}

/**
 * The values of a fragment, or why it holds no valid case.  An empty
 * fragment is no case and no error (null).
 * @param {string} fragmento the address's hash, with or without '#'
 * @returns {{valores: Valores} | {erro: string, args?: string[]} | null}
 */
export function deFragmento(fragmento) {
  const f = fragmento.replace(/^#/, '');
  if (f === '') return null;
  if (f.length > MAIOR_FRAGMENTO) return { erro: 'endereco.grande', args: [String(f.length), String(MAIOR_FRAGMENTO), inicio(f)] };
  /** @type {Partial<Valores>} */
  const v = {};
  for (const par of f.split('&')) {
    const k = par.indexOf('=');
    const nome = k < 0 ? par : par.slice(0, k);
    let valor;
    try {
      valor = decodeURIComponent(k < 0 ? '' : par.slice(k + 1));
    } catch {
      return { erro: 'endereco.codificacao', args: [nome] };
    }
    if (!(/** @type {readonly string[]} */ (CAMPOS)).includes(nome)) return { erro: 'endereco.desconhecido', args: [inicio(nome)] };
    v[/** @type {Campo} */ (nome)] = valor;
  }
  for (const c of CAMPOS) if (v[c] === undefined) return { erro: 'endereco.falta', args: [c] };
  const valores = /** @type {Valores} */ (v);
  const invalido = valida(valores);
  return invalido ? { erro: invalido.erro, args: invalido.args } : { valores };
}

/**
 * What makes a set of values no case a link may carry, or null.  The program
 * refuses more (Pe = 0, Pe above the overflow limit…), with its own report:
 * those cases are still cases, and a link shows that report as a run would.
 * @param {Valores} v
 * @returns {{erro: string, args: string[]} | null}
 */
export function valida(v) {
  if (/^\s*$/.test(v.caso)) return { erro: 'endereco.caso', args: [] };
  for (const c of /** @type {Campo[]} */ (['caso', 'titulo'])) {
    // eslint-disable-next-line no-control-regex
    if (/[^\x20-\x7e\xa0-\xff]/.test(v[c])) return { erro: 'endereco.caracteres', args: [c] };
  }
  // the name the listing is written under, as the program takes it: a name
  // outside the run's folder would end the run
  const nome = v.caso.trim();
  if (foraDaPasta(nome)) return { erro: 'endereco.pasta', args: [inicio(nome)] };
  if (v.caso.length > 20) return { erro: 'endereco.longo', args: ['caso', '20'] };
  if (v.titulo.length > 50) return { erro: 'endereco.longo', args: ['titulo', '50'] };
  for (const c of /** @type {Campo[]} */ (['N', 'itmax'])) {
    if (Number.isNaN(inteiro(v[c]))) return { erro: 'endereco.inteiro', args: [c, inicio(v[c])] };
  }
  for (const c of /** @type {Campo[]} */ (['Pe', 'alfa', 'tol'])) {
    if (Number.isNaN(numero(v[c]))) return { erro: 'endereco.numero', args: [c, inicio(v[c])] };
  }
  return null;
}

/**
 * The input text of a case: one value a record, each with its comment.
 * @param {Valores} v
 * @param {Record<Campo, string>} comentarios
 * @returns {string}
 */
export function textoDoCaso(v, comentarios) {
  const vals = CAMPOS.map((c) => escreveValor(c, v[c]));
  const largura = Math.max(17, ...vals.map((s) => s.length + 1));
  return CAMPOS.map((c, k) => vals[k].padEnd(largura) + ' ' + comentarios[c]).join('\n') + '\n';
}
