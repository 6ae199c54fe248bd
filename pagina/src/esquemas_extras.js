// The schemes beyond the program's seven that the page offers: their names
// as the studies and the module take them, their colours, and the boxes
// that choose them (the studies' lists and the main plot's curves).
//
// nomesEscolhidos of a box with UDS and vanleer checked and sweby checked at
// β 1.5 is ['UDS', 'vanleer', 'sweby:1.5'].

import { t } from './idioma.js';

/** The program's seven, in its order. */
export const SETE = ['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick'];

/** The extra schemes: the A(|P|) pair, then the limiters; sweby takes its β. */
export const EXTRAS = ['hibrido', 'potencia', 'minmod', 'vanleer', 'vanalbada', 'mc', 'koren', 'umist', 'ospre', 'smart', 'superbee', 'sweby'];

/** One colour an extra scheme, in EXTRAS' order: apart from the seven's and legible on white. */
export const CORES_EXTRAS = ['#6b4226', '#008b8b', '#3cb44b', '#4363d8', '#f58231', '#911eb4', '#008080', '#9a6324', '#800000', '#808000', '#000075', '#ff1493'];

/** β of sweby as the box starts. */
export const BETA_INICIAL = '1.5';

/**
 * The extra scheme of a name as the studies write it ('sweby:1.5' is sweby).
 * @param {string} nome
 * @returns {string} an entry of EXTRAS, or '' for one of the seven or an unknown name
 */
export function extraDoNome(nome) {
  const base = nome.startsWith('sweby:') ? 'sweby' : nome;
  return EXTRAS.includes(base) ? base : '';
}

/**
 * A name's colour: an extra scheme's own, else ''.
 * @param {string} nome
 */
export function corDoExtra(nome) {
  const k = EXTRAS.indexOf(extraDoNome(nome));
  return k < 0 ? '' : CORES_EXTRAS[k];
}

/**
 * Fills 'alvo' with a check box a scheme (the seven when 'comSete', checked,
 * then the extras, unchecked) and sweby's β field, under a legend of the
 * page's text 'chaveDaLegenda'; ids start with 'prefixo'.  'aoMudar' is
 * called when a box or β changes.
 * @param {HTMLElement} alvo
 * @param {string} prefixo
 * @param {string} chaveDaLegenda
 * @param {boolean} comSete
 * @param {() => void} [aoMudar]
 */
export function montaEscolha(alvo, prefixo, chaveDaLegenda, comSete, aoMudar) {
  const grupo = document.createElement('fieldset');
  grupo.className = 'escolha-esquemas';
  const leg = document.createElement('legend');
  leg.dataset.t = chaveDaLegenda;
  leg.textContent = t(chaveDaLegenda);
  grupo.append(leg);
  for (const nome of [...(comSete ? SETE : []), ...EXTRAS]) {
    const rotulo = document.createElement('label');
    const caixa = document.createElement('input');
    caixa.type = 'checkbox';
    caixa.id = prefixo + '-' + nome;
    caixa.value = nome;
    caixa.checked = SETE.includes(nome);
    caixa.addEventListener('change', () => aoMudar?.());
    rotulo.append(caixa);
    const cor = corDoExtra(nome);
    if (cor) {
      const amostra = document.createElement('span');
      amostra.className = 'amostra';
      amostra.style.color = cor;
      amostra.textContent = '—';
      amostra.setAttribute('aria-hidden', 'true');
      rotulo.append(amostra);
    }
    rotulo.append(' ' + nome);
    grupo.append(rotulo);
    if (nome === 'sweby') {
      const beta = document.createElement('input');
      beta.type = 'text';
      beta.inputMode = 'decimal';
      beta.size = 4;
      beta.id = prefixo + '-sweby-beta';
      beta.value = BETA_INICIAL;
      beta.dataset.tAria = 'esquemas.beta';
      beta.setAttribute('aria-label', t('esquemas.beta'));
      beta.addEventListener('change', () => { if (caixa.checked) aoMudar?.(); });
      const b = document.createElement('label');
      b.className = 'beta';
      b.append('β ', beta);
      grupo.append(b);
    }
  }
  alvo.replaceChildren(grupo);
}

/**
 * The schemes checked in a box montaEscolha filled, in its order, sweby
 * with its β as typed ('sweby:' + β; the study or the module judges it).
 * @param {HTMLElement} alvo
 * @returns {string[]}
 */
export function nomesEscolhidos(alvo) {
  /** @type {string[]} */
  const nomes = [];
  for (const c of alvo.querySelectorAll('input[type=checkbox]')) {
    const caixa = /** @type {HTMLInputElement} */ (c);
    if (!caixa.checked) continue;
    if (caixa.value !== 'sweby') nomes.push(caixa.value);
    else nomes.push('sweby:' + /** @type {HTMLInputElement} */ (alvo.querySelector('input[type=text]')).value.trim());
  }
  return nomes;
}

/**
 * A study's option for the schemes chosen: none for the seven in their
 * order (the study's own default), else --esquemas and the list.
 * @param {string[]} nomes
 * @returns {string[]}
 */
export function opcaoEsquemas(nomes) {
  return nomes.join(',') === SETE.join(',') ? [] : ['--esquemas', nomes.join(',')];
}
