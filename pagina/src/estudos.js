// The studies' tabs: the grid-convergence study and the Pe sweep run on the
// case in the editor, on the schemes chosen in the tab (the seven by
// default, the extra ones by name), with their tables, their plots and
// their files.

import { t } from './idioma.js';
import { latin1 } from './entrada.js';
import { Grafico, CORES, FORMAS } from './grafico.js';
import { tituloDoTgnu } from './dados.js';
import { mostraTexto, mostraArquivos } from './listagem.js';
import { SETE, corDoExtra, montaEscolha, nomesEscolhidos, opcaoEsquemas } from './esquemas_extras.js';

/**
 * The schemes a study's .dat holds, in its columns' order, as its first
 * comment line names them after its last ': ' or ' de ':
 *   '#   N   L-inf do erro: UDS, hibrido, sweby:1.5' → ['UDS', 'hibrido', 'sweby:1.5'].
 * The seven when the line names none.
 * @param {Uint8Array} bytes
 * @returns {string[]}
 */
export function esquemasDoCabecalho(bytes) {
  const primeira = latin1(bytes).split('\n').find((l) => l.startsWith('#')) ?? '';
  const m = /(?:: | de )([A-Za-z]\w*(?::[\d.eE+-]+)?(?:, [A-Za-z]\w*(?::[\d.eE+-]+)?)*)\s*$/.exec(primeira);
  return m ? m[1].split(', ') : SETE;
}

/**
 * A scheme's curve on a study's plot: the seven with their colours and
 * markers, an extra one with its colour, dashed, marked by the seven's
 * markers in turn.
 * @param {string} nome
 * @param {number} k its place among the extras of the list
 * @returns {import('./grafico.js').Curva}
 */
function curvaDoEsquema(nome, k) {
  const p = SETE.indexOf(nome);
  if (p >= 0) return { nome, cor: CORES[p + 1], forma: FORMAS[p], linha: true };
  return { nome, cor: corDoExtra(nome), forma: FORMAS[k % FORMAS.length], linha: true, tracejado: [6, 3] };
}

/** @param {string[]} nomes */
function curvasDosEsquemas(nomes) {
  let k = 0;
  return nomes.map((n) => curvaDoEsquema(n, SETE.includes(n) ? 0 : k++));
}

/**
 * The numeric records of a study's .dat file, as rows of numbers; '?'
 * (a value a failed solve has not got) as null.  Comment lines are skipped.
 * @param {Uint8Array} bytes
 * @returns {(number | null)[][]}
 */
export function leTabela(bytes) {
  const texto = latin1(bytes);
  /** @type {(number | null)[][]} */
  const linhas = [];
  for (const l of texto.split('\n')) {
    const s = l.trim();
    if (s === '' || s.startsWith('#')) continue;
    linhas.push(s.split(/\s+/).map((c) => (c === '?' ? null : Number(c.replace(/[dD]/, 'e')))));
  }
  return linhas;
}

/**
 * Columns of rows; values a log axis cannot show (≤ 0) as null.
 * @param {(number | null)[][]} linhas
 * @param {number[]} indices
 * @param {boolean} log
 * @returns {(number | null)[][]}
 */
function colunas(linhas, indices, log) {
  return indices.map((k) => linhas.map((l) => {
    const v = l[k];
    return v === null || v === undefined || !Number.isFinite(v) || (log && v <= 0) ? null : v;
  }));
}

/**
 * @typedef {object} Estudo
 * @property {string} programa
 * @property {string} prefixo   the ids' prefix in the page
 * @property {(doc: Document) => string[]} args the command line
 * @property {(doc: Document, r: import('./execucao.js').Resultado) => void} mostra
 */

/** @type {Record<string, Grafico>} */
const graficos = {};

/**
 * Each plot's names in the page's language: its curves (the schemes' as
 * they are), x axis and y axis.
 */
const NOMES = /** @type {Record<string, (esquemas: string[]) => [string[], string, string]>} */ ({
  'convergencia-grafico': (e) => [[...e, t('convergencia.ordem', 1), t('convergencia.ordem', 2)], t('convergencia.eixo.x'), t('convergencia.eixo.y')],
  'varredura-grafico-erro': (e) => [e, '|Pe/N|', t('varredura.erro')],
  'varredura-grafico-ultrapassagem': (e) => [e, '|Pe/N|', t('varredura.ultrapassagem')],
});

/** @type {Record<string, string[]>} the schemes on each plot */
const esquemasDosGraficos = {};

/** The studies' plots in the page's language (it changed). */
export function traduzEstudos() {
  for (const [id, g] of Object.entries(graficos)) g.renomeia(...NOMES[id](esquemasDosGraficos[id]));
}

/**
 * A study's plot, made anew when its schemes are not those it shows.
 * @param {Document} doc
 * @param {string} id
 * @param {string[]} esquemas
 * @param {ConstructorParameters<typeof Grafico>[1]} o
 */
function grafico(doc, id, esquemas, o) {
  if (!graficos[id] || esquemasDosGraficos[id]?.join(',') !== esquemas.join(',')) {
    graficos[id] = new Grafico(/** @type {HTMLElement} */ (doc.getElementById(id)), o);
    esquemasDosGraficos[id] = esquemas;
  }
  return graficos[id];
}

/**
 * The study's option for the schemes checked in its tab.
 * @param {Document} doc
 * @param {string} prefixo
 */
function esquemasDaAba(doc, prefixo) {
  const alvo = doc.getElementById(prefixo + '-esquemas');
  return alvo ? opcaoEsquemas(nomesEscolhidos(alvo)) : [];
}

/** @type {Estudo} */
export const convergencia = {
  programa: 'veltrasond-convergencia',
  prefixo: 'convergencia',
  args: (doc) => ['--malhas', /** @type {HTMLSelectElement} */ (doc.getElementById('convergencia-malhas')).value, ...esquemasDaAba(doc, 'convergencia')],
  mostra(doc, r) {
    const dat = r.arquivos['convergencia.dat'];
    const gnu = r.arquivos['convergencia.gnu'];
    mostraTexto(/** @type {HTMLElement} */ (doc.getElementById('convergencia-tabela')), r.arquivos['convergencia.txt'] ?? undefined);
    if (!dat) return;
    const linhas = leTabela(dat);
    if (linhas.length === 0) return;
    const esquemas = esquemasDoCabecalho(dat);
    const [ns, ...erros] = colunas(linhas, [0, ...esquemas.map((_, k) => k + 1)], true);
    // the guides start at the coarsest mesh's UDS (order 1) and CDS (order 2)
    // errors, or the first scheme's when the study has not got those
    const n0 = /** @type {number} */ (ns[0]);
    const e1 = erros[Math.max(0, esquemas.indexOf('UDS'))][0] ?? 1;
    const e2 = erros[Math.max(0, esquemas.indexOf('CDS'))][0] ?? 1;
    const ordem1 = ns.map((n) => (n === null ? null : e1 * (n0 / n)));
    const ordem2 = ns.map((n) => (n === null ? null : e2 * (n0 / n) ** 2));
    const g = grafico(doc, 'convergencia-grafico', esquemas, {
      curvas: [
        ...curvasDosEsquemas(esquemas),
        // the two guides told apart by their grey as well as their dashes
        { nome: t('convergencia.ordem', 1), cor: '#222', forma: null, tracejado: [8, 5] },
        { nome: t('convergencia.ordem', 2), cor: '#767676', forma: null, tracejado: [2, 4] },
      ],
      rotuloX: t('convergencia.eixo.x'),
      rotuloY: t('convergencia.eixo.y'),
      logX: true,
      logY: true,
      arquivoPng: 'convergencia.png',
    });
    g.mostra([/** @type {number[]} */ (ns), ...erros, ordem1, ordem2], gnu ? tituloDoTgnu(gnu) : '');
  },
};

/** @type {Estudo} */
export const varredura = {
  programa: 'veltrasond-varredura',
  prefixo: 'varredura',
  args: (doc) => esquemasDaAba(doc, 'varredura'),
  mostra(doc, r) {
    const dat = r.arquivos['varredura.dat'];
    const gnu = r.arquivos['varredura.gnu'];
    mostraTexto(/** @type {HTMLElement} */ (doc.getElementById('varredura-tabela')), r.arquivos['varredura.txt'] ?? undefined);
    if (!dat) return;
    // one sign of Pe on the plots' |Pe/N| axis: the positive rows, or the negative ones alone
    let linhas = leTabela(dat).filter((l) => l[1] !== null && l[1] > 0);
    if (linhas.length === 0) linhas = leTabela(dat).filter((l) => l[1] !== null && l[1] < 0).map((l) => [l[0], -(/** @type {number} */ (l[1])), ...l.slice(2)]);
    linhas.sort((a, b) => /** @type {number} */ (a[1]) - /** @type {number} */ (b[1]));
    if (linhas.length === 0) return;
    const esquemas = esquemasDoCabecalho(dat);
    const k = esquemas.length;
    const x = /** @type {number[]} */ (linhas.map((l) => l[1]));
    const titulo = gnu ? tituloDoTgnu(gnu) : '';
    const curvas = () => curvasDosEsquemas(esquemas);
    // the line |Pe/N| = 2, where CDS starts to oscillate
    /** @param {import('uplot')} u */
    const limite = (u) => {
      const px = u.valToPos(2, 'x', true);
      const ctx = u.ctx;
      ctx.strokeStyle = '#b00020';
      ctx.setLineDash([6, 4]);
      ctx.beginPath();
      ctx.moveTo(px, u.bbox.top);
      ctx.lineTo(px, u.bbox.top + u.bbox.height);
      ctx.stroke();
      ctx.setLineDash([]);
    };
    // after Pe and Pe/N: each scheme's L-inf, then each one's overshoot
    const de = (/** @type {number} */ a) => esquemas.map((_, j) => a + j);
    grafico(doc, 'varredura-grafico-erro', esquemas, {
      curvas: curvas(), rotuloX: '|Pe/N|', rotuloY: t('varredura.erro'), logX: true, logY: true, arquivoPng: 'varredura-erro.png', desenhaExtra: limite,
    }).mostra([x, ...colunas(linhas, de(2), true)], titulo);
    grafico(doc, 'varredura-grafico-ultrapassagem', esquemas, {
      curvas: curvas(), rotuloX: '|Pe/N|', rotuloY: t('varredura.ultrapassagem'), logX: true, arquivoPng: 'varredura-ultrapassagem.png', desenhaExtra: limite,
    }).mostra([x, ...colunas(linhas, de(2 + k), false)], titulo);
  },
};

/**
 * Wires a study's tab: Run asks for the study on the case in the editor
 * (the page's run controller takes it in turn with the case's runs), Cancel
 * ends it.
 * @param {Document} doc
 * @param {Estudo} e
 * @param {(e: Estudo, args: string[]) => void} pede
 * @param {() => void} cancela
 */
export function ligaEstudo(doc, e, pede, cancela) {
  const escolha = doc.getElementById(e.prefixo + '-esquemas');
  if (escolha) montaEscolha(escolha, e.prefixo + '-esquema', 'esquemas.estudo', true);
  doc.getElementById(e.prefixo + '-executar')?.addEventListener('click', () => pede(e, e.args(doc)));
  doc.getElementById(e.prefixo + '-cancelar')?.addEventListener('click', cancela);
}

/**
 * A study's run ended: its report, plots, table and files.
 * @param {Document} doc
 * @param {Estudo} e
 * @param {import('./controle.js').Desfecho} d
 */
export function mostraEstudo(doc, e, d) {
  const erro = /** @type {HTMLElement} */ (doc.getElementById(e.prefixo + '-erro'));
  if (d.tipo === 'falhou') {
    erro.hidden = false;
    erro.textContent = d.erro;
  }
  if (d.tipo !== 'feito') return;
  const r = d.resultado;
  erro.hidden = r.erro === '';
  erro.textContent = r.erro;
  e.mostra(doc, r);
  mostraArquivos(/** @type {HTMLElement} */ (doc.getElementById(e.prefixo + '-arquivos')), r.arquivos);
}
