// The page to hand in: Print fills a one-page report of the case shown (the
// seven values, the mesh Peclet number, the plot as a picture, each
// scheme's mean T from the listing and its largest error from a run of the
// Pe sweep at the case's Pe and N, the date, in the page's language) and
// opens the browser's print dialog; the print style sheet shows the report
// alone.  The numbers come from the program's runs, none computed here.

import { idioma } from './idioma.js';
import { ESQUEMAS, entradaDoCaso, mediasDaListagem } from './exercicios.js';
import { leTabela } from './estudos.js';
import { CAMPOS } from './entrada.js';
import { CORES } from './grafico.js';

/** The plot's marker of each scheme, as a character in its colour: the report's legend. */
const MARCAS = ['+', '×', '□', '○', '△', '▽', '◇'];

/** @typedef {import('./endereco.js').Valores} Valores */

const TEXTOS = /** @type {Record<string, [string, string]>} */ ({
  'imprimir': ['Imprimir o relatório', 'Print the report'],
  'preparando': ['Preparando o relatório: rodando a varredura no Pe do caso…', 'Preparing the report: running the sweep at the case\'s Pe…'],
  'antigo': ['O resultado mostrado não é o do texto: execute o caso antes de imprimir.', 'The result shown is not the text\'s: run the case before printing.'],
  'falhou': ['O relatório não foi feito: {0}', 'No report was made: {0}'],
  'titulo': ['VELTRASOND: relatório do caso', 'VELTRASOND: case report'],
  'data': ['Data: {0}', 'Date: {0}'],
  'valores': ['Os sete valores', 'The seven values'],
  'caso': ['Nome do caso', 'Case name'],
  'N': ['N, volumes de controle', 'N, control volumes'],
  'Pe': ['Pe, número de Peclet', 'Pe, Peclet number'],
  'alfa': ['alfa, coeficiente do esquema Alfa', 'alfa, coefficient of the Alfa scheme'],
  'itmax': ['itmax, iterações no máximo', 'itmax, most iterations'],
  'tol': ['tol, tolerância', 'tol, tolerance'],
  'titulo.caso': ['Título', 'Title'],
  'pe.malha': ['Peclet de malha Pe/N = {0}', 'Mesh Peclet number Pe/N = {0}'],
  'esquemas': ['Resultados por esquema', 'Results by scheme'],
  'esquema': ['Esquema', 'Scheme'],
  'media': ['T médio', 'Mean T'],
  'erro': ['Erro máximo (L-inf)', 'Largest error (L-inf)'],
  'analitico': ['Analítico', 'Analytic'],
  'fonte': ['T médio: a listagem do programa; erro máximo: a varredura de Pe do programa no Pe e no N do caso.', 'Mean T: the program\'s listing; largest error: the program\'s Pe sweep at the case\'s Pe and N.'],
});

/** @param {string} k @param {...(string|number)} a */
function tx(k, ...a) {
  return TEXTOS[k][idioma() === 'pt' ? 0 : 1].replace(/\{(\d)\}/g, (_, i) => String(a[Number(i)] ?? ''));
}

/**
 * @param {Document} doc
 * @param {string} tag
 * @param {string} [texto]
 */
function elemento(doc, tag, texto) {
  const e = doc.createElement(tag);
  if (texto !== undefined) e.textContent = texto;
  return e;
}

/**
 * The report's element, filled.
 * @param {Document} doc
 * @param {{valores: Valores, medias: Record<string, number>, analitica: number | undefined, erros: Record<string, number | null>, imagem: string, data: Date}} d
 */
export function preencheRelatorio(doc, d) {
  const r = /** @type {HTMLElement} */ (doc.getElementById('relatorio-impressao'));
  const v = d.valores;
  const num = (/** @type {number | null | undefined} */ x) => (x === null || x === undefined || !Number.isFinite(x) ? '—' : x.toExponential(6).replace('e', 'E'));
  const tabelaValores = elemento(doc, 'table');
  tabelaValores.className = 'valores';
  for (const c of CAMPOS) {
    const tr = elemento(doc, 'tr');
    tr.append(elemento(doc, 'th', tx(c === 'titulo' ? 'titulo.caso' : c)), elemento(doc, 'td', v[c]));
    tabelaValores.append(tr);
  }
  const peN = Number(v.Pe.replace(/[dD]/, 'e')) / Number(v.N);
  const tabela = elemento(doc, 'table');
  tabela.className = 'esquemas';
  const cab = elemento(doc, 'tr');
  cab.append(elemento(doc, 'th', tx('esquema')), elemento(doc, 'th', tx('media')), elemento(doc, 'th', tx('erro')));
  const an = elemento(doc, 'tr');
  /** @param {string} nome @param {string} marca @param {string} cor */
  const comMarca = (nome, marca, cor) => {
    const td = elemento(doc, 'td');
    const m = elemento(doc, 'span', marca);
    m.className = 'marca';
    m.style.color = cor;
    td.append(m, ' ' + nome);
    return td;
  };
  an.append(comMarca(tx('analitico'), '—', CORES[0]), elemento(doc, 'td', num(d.analitica)), elemento(doc, 'td', ''));
  tabela.append(cab, an, ...ESQUEMAS.map((s, k) => {
    const tr = elemento(doc, 'tr');
    tr.append(comMarca(s, MARCAS[k], CORES[k + 1]), elemento(doc, 'td', num(d.medias[s])), elemento(doc, 'td', num(d.erros[s])));
    return tr;
  }));
  const img = /** @type {HTMLImageElement} */ (elemento(doc, 'img'));
  img.src = d.imagem;
  img.alt = v.titulo;
  const lado = elemento(doc, 'div');
  lado.className = 'impressao-lado';
  lado.append(elemento(doc, 'h2', tx('valores')), tabelaValores, elemento(doc, 'p', tx('pe.malha', Number.isFinite(peN) ? peN.toLocaleString(idioma() === 'pt' ? 'pt-BR' : 'en-US', { maximumSignificantDigits: 4 }) : '—')));
  const resultados = elemento(doc, 'div');
  resultados.className = 'impressao-lado';
  resultados.append(elemento(doc, 'h2', tx('esquemas')), tabela, elemento(doc, 'p', tx('fonte')));
  const grade = elemento(doc, 'div');
  grade.className = 'impressao-grade';
  grade.append(lado, resultados);
  r.replaceChildren(
    elemento(doc, 'h1', tx('titulo')),
    elemento(doc, 'p', tx('data', d.data.toLocaleString(idioma() === 'pt' ? 'pt-BR' : 'en-US'))),
    elemento(doc, 'p', v.titulo.replace(/\0/g, ' ').trim()),
    img, grade,
  );
}

/**
 * Adds Print beside the case's actions.
 * @param {Document} doc
 * @param {{valores: () => Valores, roda: import('./exercicios.js').Roda, status: (texto: string) => void, imprime?: () => void}} o
 */
export function instalaImpressao(doc, o) {
  const relatorio = elemento(doc, 'section');
  relatorio.id = 'relatorio-impressao';
  relatorio.setAttribute('aria-hidden', 'true');
  doc.body.append(relatorio);
  const botao = /** @type {HTMLButtonElement} */ (elemento(doc, 'button'));
  botao.type = 'button';
  botao.id = 'imprimir';
  const nome = () => { botao.textContent = tx('imprimir'); };
  nome();
  new MutationObserver(nome).observe(doc.documentElement, { attributes: true, attributeFilter: ['lang'] });
  doc.getElementById('restaurar')?.after(botao);
  botao.addEventListener('click', async () => {
    const grafico = doc.getElementById('grafico');
    const canvas = /** @type {HTMLCanvasElement | null} */ (grafico?.querySelector('canvas') ?? null);
    const listagem = doc.getElementById('listagem')?.textContent ?? '';
    if (!canvas || grafico?.classList.contains('antiga') || doc.getElementById('listagem')?.classList.contains('antiga')) { o.status(tx('antigo')); return; }
    botao.disabled = true;
    o.status(tx('preparando'));
    try {
      const valores = o.valores();
      const r = await o.roda('veltrasond-varredura', { 'veltrasond.ent': entradaDoCaso(valores) }, ['--pe', valores.Pe.replace(/[dD]/, 'e')]);
      if (r.status !== 0) throw new Error(r.erro.trim());
      const linha = leTabela(r.arquivos['varredura.dat'] ?? new Uint8Array()).find((l) => l.length >= 9) ?? [];
      const bytes = Uint8Array.from(listagem, (c) => c.charCodeAt(0) & 0xff);
      const am = /^\s*(\S+) = analítico$/m.exec(listagem);
      preencheRelatorio(doc, {
        valores,
        medias: mediasDaListagem(bytes),
        analitica: am ? Number(am[1]) : undefined,
        erros: Object.fromEntries(ESQUEMAS.map((s, k) => [s, linha[2 + k] ?? null])),
        imagem: canvas.toDataURL('image/png'),
        data: new Date(),
      });
      o.status('');
      (o.imprime ?? (() => doc.defaultView?.print()))();
    } catch (e) {
      o.status(tx('falhou', /** @type {Error} */ (e).message));
    } finally {
      botao.disabled = false;
    }
  });
}
