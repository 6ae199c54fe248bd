// The listing's sections named where the student reads them: the data, the
// iterations, the alfa table, the solutions and the means, each found by the
// fixed text that begins it in the listing (the program's own texts: the
// data echo's "título = ", an iterative scheme's "Número de iterações para
// o ", the table's heading "volume  alfa-TVD  alfa-ADS", "SOLUÇÕES DE T" and
// "Temperatura Média").  Each section's lines are put in an element of their
// own whose name is drawn by the style sheet (a ::before of data-rotulo),
// so that the view's text, what a copy takes and the files downloaded keep
// every byte of the listing and nothing else.

import { idioma } from './idioma.js';

/** Each section: the text that begins its first line, its names [pt, en]. */
export const SECOES = /** @type {const} */ ([
  ['dados', /^título = /, ['Os dados do caso, como o programa os leu', 'The case\'s data, as the program read them']],
  ['iteracoes', /^ +Número de iterações para o /, ['As iterações de um esquema iterativo (TVD, ADS, Quick)', 'The iterations of an iterative scheme (TVD, ADS, Quick)']],
  ['alfa', /^volume {2}alfa-TVD {2}alfa-ADS/, ['A tabela de alfa: o peso de cada face no TVD e no ADS', 'The alfa table: each face\'s weight in TVD and ADS']],
  ['solucoes', /^ +SOLUÇÕES DE T/, ['As soluções: T nos centros dos volumes, por esquema', 'The solutions: T at the volumes\' centres, by scheme']],
  ['medias', /^ +Temperatura Média/, ['As temperaturas médias de cada esquema', 'Each scheme\'s mean temperature']],
]);

/**
 * The sections of a listing's text: where each begins (a line's first
 * character) and which it is.  A section that repeats right after itself
 * (two schemes' iterations) is one; Quick's iterations after the alfa table
 * begin a new one.
 * @param {string} texto the listing as shown (LF line ends)
 * @returns {{inicio: number, secao: string}[]}
 */
export function secoes(texto) {
  /** @type {{inicio: number, secao: string}[]} */
  const r = [];
  for (let i = 0; i < texto.length;) {
    let fim = texto.indexOf('\n', i);
    if (fim < 0) fim = texto.length;
    const linha = texto.slice(i, Math.min(fim, i + 40));
    const s = SECOES.find(([, re]) => re.test(linha));
    if (s && r[r.length - 1]?.secao !== s[0]) r.push({ inicio: i, secao: s[0] });
    i = fim + 1;
  }
  return r;
}

/**
 * A section's name in the page's language.
 * @param {string} secao
 */
export function nomeDaSecao(secao) {
  const s = SECOES.find(([n]) => n === secao);
  return s ? s[2][idioma() === 'pt' ? 0 : 1] : '';
}

/**
 * Splits a listing view's text into its sections, each named.
 * @param {HTMLElement} pre the view, holding the listing's text only
 */
export function rotulaSecoes(pre) {
  const texto = pre.textContent ?? '';
  const s = secoes(texto);
  if (s.length === 0) return;
  const doc = pre.ownerDocument;
  /** @type {Node[]} */
  const partes = [doc.createTextNode(texto.slice(0, s[0].inicio))];
  s.forEach(({ inicio, secao }, k) => {
    const e = doc.createElement('span');
    e.className = 'secao';
    e.dataset.secao = secao;
    e.dataset.rotulo = nomeDaSecao(secao);
    e.textContent = texto.slice(inicio, k + 1 < s.length ? s[k + 1].inicio : texto.length);
    partes.push(e);
  });
  pre.replaceChildren(...partes);
}

/**
 * The names again, in the page's language.
 * @param {ParentNode} raiz
 */
export function traduzSecoes(raiz) {
  for (const e of raiz.querySelectorAll('.secao[data-secao]')) /** @type {HTMLElement} */ (e).dataset.rotulo = nomeDaSecao(/** @type {HTMLElement} */ (e).dataset.secao ?? '');
}

/**
 * Keeps a listing view's sections named: whenever its text is replaced
 * (by whatever shows a run's listing) and whenever the page's language
 * changes.
 * @param {HTMLElement} pre
 */
export function ligaSecoes(pre) {
  const doc = pre.ownerDocument;
  const rotula = () => { if (!pre.querySelector('.secao')) rotulaSecoes(pre); };
  new MutationObserver(rotula).observe(pre, { childList: true });
  new MutationObserver(() => traduzSecoes(pre)).observe(doc.documentElement, { attributes: true, attributeFilter: ['lang'] });
  rotula();
}
