// The input: the seven values as a form beside the text of veltrasond.ent in
// an editor, kept in step both ways.  The text is what runs; the form reads
// its values from the text and writes an edit back into the value's place,
// keeping the record's comment.  Also the live mesh Peclet number Pe/N and
// the marking of a record the program refused.

import { CAMPOS, decompoe, substitui, numero, inteiro } from './entrada.js';
import { t } from './idioma.js';

/** @typedef {import('./entrada.js').Campo} Campo */

/**
 * Why a field's value will not do, for the form's own hint (the program's
 * reader is the judge when the case runs), or ''.
 * @param {Campo} campo
 * @param {string} v
 */
export function problema(campo, v) {
  switch (campo) {
    case 'N': { const n = inteiro(v); return Number.isNaN(n) || n < 3 ? 'N' : ''; }
    case 'itmax': return Number.isNaN(inteiro(v)) ? 'itmax' : '';
    case 'Pe': { const p = numero(v); return Number.isNaN(p) || p === 0 || p > 709.78 ? 'Pe' : ''; }
    case 'alfa': case 'tol': return Number.isNaN(numero(v)) ? campo : '';
    default: return '';
  }
}

export class Formulario {
  /**
   * @param {HTMLElement} campos   where the fields go
   * @param {HTMLTextAreaElement} editor
   * @param {HTMLElement} fundo    the editor's backdrop, where a record is marked
   * @param {HTMLElement} peMalha  the live Pe/N
   */
  constructor(campos, editor, fundo, peMalha) {
    this.editor = editor;
    this.fundo = fundo;
    this.peMalha = peMalha;
    /** @type {Record<string, HTMLInputElement>} */
    this.entradas = {};
    /** @type {number | null} */
    this.marcado = null;
    /** @type {Array<() => void>} */
    this.aoMudar = [];
    for (const c of CAMPOS) {
      const linha = document.createElement('div');
      linha.className = 'campo';
      const id = 'campo-' + c;
      const rotulo = document.createElement('label');
      rotulo.htmlFor = id;
      rotulo.dataset.t = 'campo.' + c;
      const entrada = document.createElement('input');
      entrada.id = id;
      entrada.name = c;
      entrada.type = 'text';
      entrada.autocomplete = 'off';
      entrada.spellcheck = false;
      if (c === 'caso') entrada.maxLength = 20;
      if (c === 'titulo') entrada.maxLength = 50;
      if (c === 'N' || c === 'itmax') entrada.inputMode = 'numeric';
      if (c === 'Pe' || c === 'alfa' || c === 'tol') entrada.inputMode = 'text';
      const ajuda = document.createElement('small');
      ajuda.id = id + '-ajuda';
      ajuda.dataset.t = 'ajuda.' + c;
      entrada.setAttribute('aria-describedby', ajuda.id);
      entrada.addEventListener('input', () => {
        this.editor.value = substitui(this.editor.value, c, entrada.value);
        this.depoisDaMudanca();
      });
      linha.append(rotulo, entrada, ajuda);
      campos.append(linha);
      this.entradas[c] = entrada;
    }
    editor.addEventListener('input', () => this.depoisDaMudanca());
    editor.addEventListener('scroll', () => {
      this.fundo.scrollTop = editor.scrollTop;
      this.fundo.scrollLeft = editor.scrollLeft;
    });
  }

  /** The text changed (in the editor, or from a field): the form follows it. */
  depoisDaMudanca() {
    this.desmarca();
    this.leDoTexto();
    for (const f of this.aoMudar) f();
  }

  /** Fills the fields (but the one being typed in) from the text. */
  leDoTexto() {
    const regs = decompoe(this.editor.value);
    for (const c of CAMPOS) {
      const r = regs.find((x) => x.campo === c);
      const e = this.entradas[c];
      const v = r ? r.valor : '';
      if (document.activeElement !== e && e.value !== v) e.value = v;
      const p = r ? problema(c, r.valor) : c;
      if (p) e.setAttribute('aria-invalid', 'true');
      else e.removeAttribute('aria-invalid');
    }
    this.mostraPeMalha();
    this.pintaFundo();
  }

  /** @returns {Record<Campo, string>} */
  valores() {
    const regs = decompoe(this.editor.value);
    /** @type {Record<string, string>} */
    const v = {};
    for (const c of CAMPOS) v[c] = regs.find((x) => x.campo === c)?.valor ?? '';
    return /** @type {Record<Campo, string>} */ (v);
  }

  /**
   * Sets a value as the user would in its field.
   * @param {Campo} campo
   * @param {string} valor
   */
  define(campo, valor) {
    this.editor.value = substitui(this.editor.value, campo, valor);
    this.depoisDaMudanca();
  }

  /** @param {string} texto */
  defineTexto(texto) {
    this.editor.value = texto;
    this.depoisDaMudanca();
  }

  mostraPeMalha() {
    const v = this.valores();
    const pe = numero(v.Pe);
    const n = inteiro(v.N);
    const el = this.peMalha;
    if (!Number.isFinite(pe) || !Number.isFinite(n) || n === 0) {
      el.textContent = t('pe.malha.nada');
      el.classList.remove('alto');
      return;
    }
    const p = pe / n;
    const s = Math.abs(p) >= 1e-3 && Math.abs(p) < 1e5 ? p.toPrecision(4) : p.toExponential(3);
    el.textContent = t('pe.malha', s) + (Math.abs(p) > 2 ? ' — ' + t('pe.malha.alto') : '');
    el.classList.toggle('alto', Math.abs(p) > 2);
  }

  /**
   * Marks one record (from 0) of the text: the run refused it.
   * @param {number} linha
   */
  marca(linha) {
    this.marcado = linha;
    this.pintaFundo();
    const ls = this.editor.value.split('\n');
    if (linha < ls.length) {
      let inicio = 0;
      for (let k = 0; k < linha; k++) inicio += ls[k].length + 1;
      const altura = this.editor.scrollHeight / Math.max(1, ls.length);
      this.editor.scrollTop = Math.max(0, altura * (linha - 2));
      this.editor.setAttribute('aria-invalid', 'true');
      this.editor.dataset.registro = String(linha + 1);
    }
  }

  desmarca() {
    if (this.marcado === null) return;
    this.marcado = null;
    this.editor.removeAttribute('aria-invalid');
    delete this.editor.dataset.registro;
    this.pintaFundo();
  }

  /** The backdrop: the text itself, invisible, with the marked record's background. */
  pintaFundo() {
    const ls = this.editor.value.split('\n');
    this.fundo.replaceChildren(...ls.map((l, k) => {
      const s = document.createElement(k === this.marcado ? 'mark' : 'span');
      s.textContent = l + '\n';
      return s;
    }));
    this.fundo.scrollTop = this.editor.scrollTop;
  }
}

/**
 * The record of veltrasond.ent (from 1) a report names, or of the value it
 * blames where it names none (Pe for the derivation's faults), or null.
 * @param {string} erro the report's text
 * @param {string} texto the input text that ran
 * @returns {number | null}
 */
export function registroDoErro(erro, texto) {
  const m = /veltrasond\.ent, record (\d+)/.exec(erro);
  if (m) return Number(m[1]);
  const peclet = /\bPe\b/.test(erro) && /(deriving the mesh data|analytic solution|exp\(Pe)/.test(erro);
  if (peclet) {
    const r = decompoe(texto).find((x) => x.campo === 'Pe');
    if (r) return r.linha + 1;
  }
  return null;
}
