// The input: the seven values as a form beside the text of veltrasond.ent in
// an editor, kept in step both ways.  The text is what runs; the form shows
// the values as the program reads them and writes what is typed in a field
// over that field's own value and nothing else, keeping the record's
// comment.  A field whose text the program would not read as typed is
// marked beside it and blocks the runs: a numeric field left empty (the
// text keeps its value, so that no comment becomes the value), a decimal
// comma (with the program's own sentence), or anything else the program
// would read otherwise (a blank inside a number).  Also the live mesh
// Peclet number Pe/N and the marking of a record the program refused.

import { CAMPOS, decompoe, substitui, substituiTrecho, escreveValor, virgulaDecimal, linhas, numero, inteiro } from './entrada.js';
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
    /** @type {Record<string, HTMLElement>} the marks beside the fields */
    this.marcas = {};
    /** @type {Partial<Record<Campo, string>>} what was typed in a field the program reads otherwise (a numeric field left empty keeps the text's value) */
    this.digitado = {};
    /** @type {Partial<Record<Campo, {linha: number, inicio: number, texto: string}>>} where each field last wrote */
    this.escrito = {};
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
      const marca = document.createElement('small');
      marca.id = id + '-marca';
      marca.className = 'marca';
      marca.hidden = true;
      entrada.setAttribute('aria-describedby', marca.id + ' ' + ajuda.id);
      entrada.addEventListener('input', () => this.escreve(c, entrada.value));
      linha.append(rotulo, entrada, marca, ajuda);
      this.marcas[c] = marca;
      campos.append(linha);
      this.entradas[c] = entrada;
    }
    editor.addEventListener('input', () => {
      this.digitado = {};
      this.depoisDaMudanca();
    });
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

  /**
   * What is typed in a field, written over that field's own value: the
   * characters the field wrote last when they are still there, else the
   * value the program reads.  A numeric field left empty writes nothing.
   * @param {Campo} c
   * @param {string} v
   */
  escreve(c, v) {
    const texto = c === 'caso' || c === 'titulo';
    delete this.digitado[c];
    if (!texto && v.trim() === '') {
      this.digitado[c] = v;
      this.leDoTexto();
      return;
    }
    const novo = escreveValor(c, v);
    const t = this.editor.value;
    const r = decompoe(t).find((x) => x.campo === c);
    const e = this.escrito[c];
    const ls = t.split('\n');
    if (!r) {
      this.editor.value = substitui(t, c, v);
      const r2 = decompoe(this.editor.value).find((x) => x.campo === c);
      if (r2) this.escrito[c] = { linha: r2.linha, inicio: r2.inicio, texto: novo };
    } else {
      const fim = e && e.linha === r.linha && e.inicio === r.inicio && ls[r.linha].startsWith(e.texto, e.inicio) ? e.inicio + e.texto.length : r.fim;
      this.editor.value = substituiTrecho(t, r.linha, r.inicio, fim, novo);
      this.escrito[c] = { linha: r.linha, inicio: r.inicio, texto: novo };
    }
    if (decompoe(this.editor.value).find((x) => x.campo === c)?.valor !== v) this.digitado[c] = v;
    this.depoisDaMudanca();
  }

  /**
   * Why each field blocks a run: its mark's text, or none.
   * @returns {Partial<Record<Campo, string>>}
   */
  bloqueios() {
    const regs = decompoe(this.editor.value);
    const ls = linhas(this.editor.value);
    /** @type {Partial<Record<Campo, string>>} */
    const b = {};
    for (const c of CAMPOS) {
      const r = regs.find((x) => x.campo === c);
      const d = this.digitado[c];
      const virgula = r ? virgulaDecimal(ls[r.linha], r) : '';
      if (r?.aberto) b[c] = t('campo.aberto', r.linha + 1);
      else if (d !== undefined && d.trim() === '') b[c] = t('campo.vazio');
      else if (virgula) b[c] = virgula;
      else if (d !== undefined && r) b[c] = t('campo.lido', r.valor);
    }
    return b;
  }

  /** Fills the fields (but the one being typed in) from the text, and marks them. */
  leDoTexto() {
    const regs = decompoe(this.editor.value);
    const bloqueios = this.bloqueios();
    for (const c of CAMPOS) {
      const r = regs.find((x) => x.campo === c);
      const e = this.entradas[c];
      const v = r ? r.valor : '';
      if (document.activeElement !== e && this.digitado[c] === undefined && e.value !== v) e.value = v;
      // written only when they change: a slider's move comes here each time,
      // and an element written anew has its style worked out again
      const marca = bloqueios[c] ?? '';
      if (this.marcas[c].textContent !== marca) this.marcas[c].textContent = marca;
      if (this.marcas[c].hidden !== (marca === '')) this.marcas[c].hidden = marca === '';
      const p = marca || (r ? problema(c, r.valor) : c);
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
    this.editor.value = this.textoCom(campo, valor);
    this.depoisDaMudanca();
  }

  /**
   * The text with one field's value set, as define would write it.
   * @param {import('./entrada.js').Campo} campo
   * @param {string} valor
   */
  textoCom(campo, valor) {
    return substitui(this.editor.value, campo, valor);
  }

  /** @param {string} texto */
  defineTexto(texto) {
    this.digitado = {};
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

  /** The backdrop: the text itself, invisible, with the marked record's background (empty when none is marked). */
  pintaFundo() {
    // the backdrop only shows a marked record: with none it stays empty
    if (this.marcado === null) {
      if (this.fundo.firstChild) this.fundo.replaceChildren();
      return;
    }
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
 * What the page says beside a report the record alone does not: the text
 * ended before the value the program was reading.  [key, ...values] or null.
 * @param {string} erro
 * @returns {[string, ...string[]] | null}
 */
export function notaDoErro(erro) {
  const m = /^run-time error: reading (\w+): veltrasond\.ent, record \d+: end of file/.exec(erro);
  return m ? ['relatorio.fim', m[1]] : null;
}

/**
 * The record of veltrasond.ent (from 1) a report names, or of the value it
 * blames where it names none (Pe for the derivation's faults), or null.
 * @param {string} erro the report's text
 * @param {string} texto the input text that ran
 * @returns {number | null}
 */
export function registroDoErro(erro, texto) {
  // the text ended before the value: no record of the text holds it
  if (/veltrasond\.ent, record \d+: end of file/.test(erro)) return null;
  const m = /veltrasond\.ent, record (\d+)/.exec(erro);
  if (m) return Number(m[1]);
  const peclet = /\bPe\b/.test(erro) && /(deriving the mesh data|analytic solution|exp\(Pe)/.test(erro);
  if (peclet) {
    const r = decompoe(texto).find((x) => x.campo === 'Pe');
    if (r) return r.linha + 1;
  }
  return null;
}
