// The exercises' tab: each exercise's question, its prepared case (opened
// in the Case tab on request), an answer field, the check computed from runs
// of the program (exercicios.js) and a hint after a wrong answer; progress
// kept in the browser (localStorage); an instructor's exercise from a link
// shown first.  Every text an exercise or a link brings is put in the page as
// text, never as markup.  The tab follows the page's language by the
// document's lang attribute.

import { idioma, t } from './idioma.js';
import { EMBUTIDOS, ESQUEMAS, calcula, confere, deLink, paraLink } from './exercicios.js';

/** @typedef {import('./exercicios.js').Exercicio} Exercicio */

/** The tab's own words: [Portuguese, English]. */
const TEXTOS = /** @type {Record<string, [string, string]>} */ ({
  'aba': ['Exercícios', 'Exercises'],
  'explica': ['Cada exercício tem um caso preparado e uma pergunta. A resposta é conferida rodando o programa nesse caso. O progresso fica guardado neste navegador.', 'Each exercise has a prepared case and a question. The answer is checked by running the program on that case. Progress is kept in this browser.'],
  'progresso': ['Feitos: {0} de {1}.', 'Done: {0} of {1}.'],
  'zerar': ['Apagar o progresso', 'Clear the progress'],
  'titulo': ['Exercício {0}', 'Exercise {0}'],
  'titulo.link': ['Exercício do professor', 'Instructor\'s exercise'],
  'caso': ['Caso: N = {0}, Pe = {1}, alfa = {2}, itmax = {3}, tol = {4}', 'Case: N = {0}, Pe = {1}, alfa = {2}, itmax = {3}, tol = {4}'],
  'abrir': ['Abrir o caso', 'Open the case'],
  'resposta': ['Resposta', 'Answer'],
  'escolha': ['(escolha)', '(choose)'],
  'conferir': ['Conferir', 'Check'],
  'link': ['Link deste exercício', 'Link to this exercise'],
  'feito': ['✓ feito', '✓ done'],
  'rodando': ['Conferindo: rodando o programa ({0})…', 'Checking: running the program ({0})…'],
  'certo': ['Certo. O programa dá {0}.', 'Right. The program gives {0}.'],
  'alto': ['Ainda não: a resposta é alta demais.', 'Not yet: the answer is too high.'],
  'baixo': ['Ainda não: a resposta é baixa demais.', 'Not yet: the answer is too low.'],
  'errado': ['Ainda não: não é esse.', 'Not yet: not that one.'],
  'invalido': ['Escreva um número (ponto ou vírgula decimal) ou escolha um esquema.', 'Type a number (a decimal point or comma) or choose a scheme.'],
  'sem-valor': ['O programa não deu um valor para conferir ({0}).', 'The program gave no value to check against ({0}).'],
  'falhou': ['A execução falhou: {0}', 'The run failed: {0}'],
  'dica': ['Dica: {0}', 'Hint: {0}'],
  'tolerancia': ['(tolerância ± {0})', '(tolerance ± {0})'],
  'ex.link.erro': ['O link não traz um exercício válido ({0}); nenhum exercício foi aberto.', 'The link holds no valid exercise ({0}); no exercise was opened.'],
  'ex.link.grande': ['o link tem {0} caracteres, mais do que {1}', 'the link holds {0} characters, more than {1}'],
  'ex.link.desconhecido': ['"{0}" não é um campo de exercício', '"{0}" is not an exercise\'s field'],
  'ex.link.repetido': ['{0} aparece duas vezes', '{0} appears twice'],
  'ex.link.codificacao': ['o valor de {0} está mal codificado', 'the value of {0} is badly encoded'],
  'ex.link.falta': ['falta {0}', '{0} is missing'],
  'ex.link.caso': ['o caso: {0}', 'the case: {0}'],
  'ex.link.vazio': ['{0} está em branco', '{0} is blank'],
  'ex.link.longo': ['{0} tem mais de {1} caracteres', '{0} is longer than {1} characters'],
  'ex.link.controle': ['{0} tem caracteres de controle', '{0} holds control characters'],
  'ex.link.grandeza': ['grandeza = "{0}" não é uma de: {1}', 'grandeza = "{0}" is not one of: {1}'],
  'ex.link.esquema': ['esquema = "{0}" não é um de: {1}', 'esquema = "{0}" is not one of: {1}'],
  'ex.link.sobra': ['{0} não cabe na grandeza {1}', '{0} does not belong with the quantity {1}'],
  'ex.link.tolerancia': ['tolerancia = "{0}" não é um número ≥ 0', 'tolerancia = "{0}" is not a number ≥ 0'],
  'ex.link.malhas': ['malhas = "{0}" não é um número inteiro de 2 a 8', 'malhas = "{0}" is not a whole number from 2 to 8'],
});

/**
 * A text of the tab in the page's language, {0}… filled in.
 * @param {string} chave
 * @param {...(string | number)} args
 */
function tx(chave, ...args) {
  const par = TEXTOS[chave];
  const s = par ? par[idioma() === 'pt' ? 0 : 1] : chave;
  return s.replace(/\{(\d)\}/g, (_, k) => String(args[Number(k)] ?? ''));
}

/**
 * A text of an exercise in the page's language.
 * @param {{pt: string, en: string} | string | undefined} x
 */
const doIdioma = (x) => (x === undefined ? '' : typeof x === 'string' ? x : x[idioma()]);

const CHAVE = 'veltrasond.exercicios';

/** @returns {Record<string, {feito: boolean, tentativas: number}>} */
function progresso() {
  try {
    const p = JSON.parse(localStorage.getItem(CHAVE) ?? '{}');
    return p && typeof p === 'object' ? p : {};
  } catch { return {}; }
}

/** @param {string} id @param {boolean} feito */
function guarda(id, feito) {
  const p = progresso();
  const antes = p[id] ?? { feito: false, tentativas: 0 };
  p[id] = { feito: antes.feito || feito, tentativas: antes.tentativas + 1 };
  try { localStorage.setItem(CHAVE, JSON.stringify(p)); } catch { /* a page from disk may have no storage */ }
}

/**
 * A value as the check's message writes it.
 * @param {number | string} v
 */
function escrito(v) {
  if (typeof v === 'string') return v;
  return Number.isInteger(v) ? String(v) : Number(v.toPrecision(4)).toLocaleString(idioma() === 'pt' ? 'pt-BR' : 'en-US', { maximumSignificantDigits: 4 });
}

/**
 * Makes the tab and its panel after the studies' and fills them.
 * @param {Document} doc
 * @param {{roda: import('./exercicios.js').Roda, abreCaso: (v: import('./endereco.js').Valores) => void}} o
 * @returns {{abreLink: (fragmento: string) => import('./endereco.js').Valores | null}}
 */
export function instalaExercicios(doc, o) {
  const aba = doc.createElement('button');
  Object.assign(aba, { type: 'button', id: 'aba-exercicios', tabIndex: -1 });
  aba.setAttribute('role', 'tab');
  aba.setAttribute('aria-controls', 'painel-exercicios');
  aba.setAttribute('aria-selected', 'false');
  doc.getElementById('aba-varredura')?.after(aba);
  const painel = doc.createElement('section');
  Object.assign(painel, { id: 'painel-exercicios', className: 'painel exercicios', hidden: true });
  painel.setAttribute('role', 'tabpanel');
  painel.setAttribute('aria-labelledby', 'aba-exercicios');
  doc.getElementById('painel-varredura')?.after(painel);

  const explica = doc.createElement('p');
  const aviso = doc.createElement('p');
  aviso.className = 'aviso';
  aviso.setAttribute('role', 'alert');
  aviso.hidden = true;
  const resumo = doc.createElement('p');
  resumo.id = 'exercicios-progresso';
  const zerar = doc.createElement('button');
  zerar.type = 'button';
  const lista = doc.createElement('div');
  lista.className = 'exercicios-lista';
  painel.append(explica, aviso, resumo, zerar, lista);

  /** @type {Exercicio | null} */
  let doLink = null;
  /** @type {(() => string) | null} why the last exercise link was refused, in the page's language */
  let erroDoLink = null;
  /** @type {Map<string, [string, ...(string | number)[]][]>} each card's last message, so that a language change rewrites it */
  const mensagens = new Map();

  /**
   * One exercise's card.
   * @param {Exercicio} ex
   * @param {string} titulo
   */
  function cartao(ex, titulo) {
    const c = doc.createElement('article');
    c.className = 'exercicio';
    c.dataset.exercicio = ex.id;
    const h = doc.createElement('h3');
    const cab = doc.createElement('span');
    cab.textContent = titulo;
    const feito = doc.createElement('span');
    feito.className = 'feito';
    feito.hidden = !progresso()[ex.id]?.feito;
    feito.textContent = ' ' + tx('feito');
    h.append(cab, feito);
    const pergunta = doc.createElement('p');
    pergunta.className = 'pergunta';
    pergunta.textContent = doIdioma(ex.pergunta);
    const caso = doc.createElement('p');
    caso.className = 'nota';
    const v = ex.caso;
    caso.textContent = tx('caso', v.N, v.Pe, v.alfa, v.itmax, v.tol) + ' ' + (ex.tolerancia > 0 ? tx('tolerancia', escrito(ex.tolerancia)) : '');
    const acoes = doc.createElement('div');
    acoes.className = 'acoes';
    const abrir = doc.createElement('button');
    abrir.type = 'button';
    abrir.textContent = tx('abrir');
    abrir.addEventListener('click', () => { doc.getElementById('aba-caso')?.click(); o.abreCaso(ex.caso); });
    const id = 'resposta-' + ex.id;
    const rotulo = doc.createElement('label');
    rotulo.htmlFor = id;
    rotulo.textContent = tx('resposta');
    /** @type {HTMLInputElement | HTMLSelectElement} */
    let entrada;
    if (ex.grandeza === 'melhor') {
      entrada = doc.createElement('select');
      entrada.append(new Option(tx('escolha'), ''), ...ESQUEMAS.filter((e) => e !== 'Exato').map((e) => new Option(e, e)));
    } else {
      entrada = doc.createElement('input');
      Object.assign(entrada, { type: 'text', inputMode: 'decimal', autocomplete: 'off', spellcheck: false, size: 10 });
    }
    entrada.id = id;
    entrada.className = 'resposta';
    const conferir = doc.createElement('button');
    conferir.type = 'button';
    conferir.className = 'principal conferir';
    conferir.textContent = tx('conferir');
    const link = doc.createElement('a');
    link.className = 'link-exercicio';
    link.href = paraLink(ex, idioma());
    link.textContent = tx('link');
    acoes.append(abrir, rotulo, entrada, conferir, link);
    const saida = doc.createElement('p');
    saida.className = 'saida';
    saida.setAttribute('role', 'status');
    saida.setAttribute('aria-live', 'polite');
    const dica = doc.createElement('p');
    dica.className = 'dica';
    c.append(h, pergunta, caso, acoes, saida, dica);

    /** @param {[string, ...(string | number)[]][]} m */
    const mostra = (m) => {
      mensagens.set(ex.id, m);
      saida.textContent = m.filter(([k]) => k !== 'dica').map((x) => tx(...x)).join(' ');
      const d = m.find(([k]) => k === 'dica');
      dica.textContent = d ? tx(...d) : '';
      dica.hidden = !d;
    };
    mostra(mensagens.get(ex.id) ?? []);
    const confereAgora = async () => {
      const resposta = entrada.value;
      if (confere(resposta, ex.grandeza === 'melhor' ? 'UDS' : 0, 0) === 'invalido') { mostra([['invalido']]); return; }
      conferir.disabled = true;
      try {
        const valor = await calcula(ex, o.roda, (passo) => mostra([['rodando', passo]]));
        const r = confere(resposta, valor, ex.tolerancia);
        if (r === 'sem-valor') { mostra([['sem-valor', ex.esquema ?? ex.grandeza]]); return; }
        guarda(ex.id, r === 'certo');
        if (r === 'certo') mostra([['certo', escrito(valor)]]);
        else mostra([[r], ...(ex.dica ? /** @type {[string, string][]} */ ([['dica', doIdioma(ex.dica)]]) : [])]);
        feito.hidden = !progresso()[ex.id]?.feito;
        mostraResumo();
      } catch (e) {
        mostra([['falhou', /** @type {Error} */ (e).message]]);
      } finally {
        conferir.disabled = false;
      }
    };
    conferir.addEventListener('click', confereAgora);
    entrada.addEventListener('keydown', (e) => { if (/** @type {KeyboardEvent} */ (e).key === 'Enter') confereAgora(); });
    return c;
  }

  function mostraResumo() {
    const p = progresso();
    const todos = doLink ? [doLink, ...EMBUTIDOS] : EMBUTIDOS;
    resumo.textContent = tx('progresso', todos.filter((e) => p[e.id]?.feito).length, todos.length);
  }

  /** The whole tab in the page's language; the answers typed stay. */
  function desenha() {
    const respostas = new Map([...lista.querySelectorAll('.resposta')].map((e) => [e.id, /** @type {HTMLInputElement} */ (e).value]));
    aba.textContent = tx('aba');
    explica.textContent = tx('explica');
    zerar.textContent = tx('zerar');
    aviso.hidden = !erroDoLink;
    aviso.textContent = erroDoLink ? tx('ex.link.erro', erroDoLink()) : '';
    lista.replaceChildren(
      ...(doLink ? [cartao(doLink, tx('titulo.link'))] : []),
      ...EMBUTIDOS.map((ex, k) => cartao(ex, tx('titulo', k + 1))),
    );
    for (const [id, v] of respostas) {
      const e = /** @type {HTMLInputElement | null} */ (doc.getElementById(id));
      if (e) e.value = v;
    }
    mostraResumo();
  }

  zerar.addEventListener('click', () => {
    try { localStorage.removeItem(CHAVE); } catch { /* as above */ }
    mensagens.clear();
    desenha();
  });
  new MutationObserver(desenha).observe(doc.documentElement, { attributes: true, attributeFilter: ['lang'] });
  desenha();

  return {
    abreLink(fragmento) {
      const r = deLink(fragmento);
      if ('erro' in r) {
        doLink = null;
        const [primeiro, ...resto] = r.args;
        // a refused case says why in the page's words for a case's link
        erroDoLink = r.erro === 'ex.link.caso' ? () => tx('ex.link.caso', t(primeiro, ...resto)) : () => tx(r.erro, ...r.args);
      } else {
        doLink = r.exercicio;
        erroDoLink = null;
      }
      desenha();
      aba.click();
      return doLink?.caso ?? null;
    },
  };
}
