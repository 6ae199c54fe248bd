// The error beside the solution: T - T_analitico at every volume for each
// scheme (linear, or |error| on a log axis), and a table of each scheme's
// largest error and the error of its mean temperature.  The numbers are the
// program's: the rows a run returns (web/README.md, opcoes.linhas) carry
// each scheme's T, the analytic solution, the means of the listing and the
// largest error over every volume.  Above the N whose every row a run
// returns, the curves come from T.dat's columns (three digits), the table
// still from the program.

import { idioma } from './idioma.js';
import { CORES } from './grafico.js';
import { Adiado } from './adiado.js';

const ESQUEMAS = ['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick'];

/** @type {Record<string, [string, string]>} key: [Portuguese, English] */
const TEXTOS = {
  titulo: ['O erro de cada esquema', 'Each scheme\'s error'],
  log: ['|erro| em escala logarítmica', '|error| on a log axis'],
  eixo: ['T − T analítico', 'T − analytic T'],
  eixoLog: ['|T − T analítico|', '|T − analytic T|'],
  dat: ['Curvas de T.dat (três algarismos): com N acima de 1000 a execução não devolve T completo.', 'Curves from T.dat (three digits): above N = 1000 a run does not return the whole T.'],
  esquema: ['Esquema', 'Scheme'],
  maior: ['Maior |erro|', 'Largest |error|'],
  onde: ['em x', 'at x'],
  media: ['T médio', 'Mean T'],
  erroMedia: ['T médio − analítico', 'Mean T − analytic'],
  analitico: ['Analítico', 'Analytic'],
  vazio: ['Execute o caso para ver o erro.', 'Run the case to see the error.'],
};

/** @param {string} chave */
function tx(chave) {
  const par = TEXTOS[chave];
  return par ? par[idioma() === 'pt' ? 0 : 1] : chave;
}

/** @param {number} x */
const curto = (x) => (Number.isFinite(x) ? x.toPrecision(3).replace('-', '−') : String(x));

const SVG = 'http://www.w3.org/2000/svg';
const L = 600, A = 240, M = { e: 62, d: 8, c: 8, b: 22 };

export class Erro {
  /** @param {HTMLElement} raiz */
  constructor(raiz) {
    this.raiz = raiz;
    /** @type {import('./explicacao.js').Linhas | null} */
    this.linhas = null;
    /** @type {Float64Array[] | null} */
    this.colunas = null;
    this.log = false;
    /** @type {Set<string>} */
    this.ocultos = new Set();
    raiz.innerHTML = '<h2></h2><div class="erro-escolha"><label><input type="checkbox" id="erro-log"> <span data-e="log"></span></label><span class="erro-legenda"></span></div>'
      + `<svg class="erro-grafico" id="erro-grafico" viewBox="0 0 ${L} ${A}" role="img"></svg><p class="nota erro-nota"></p><div class="erro-rolagem"><table class="erro-tabela" id="erro-tabela"></table></div>`;
    this.caixa = /** @type {HTMLInputElement} */ (raiz.querySelector('#erro-log'));
    this.caixa.addEventListener('change', () => { this.log = this.caixa.checked; this.desenha(); });
    const legenda = /** @type {HTMLElement} */ (raiz.querySelector('.erro-legenda'));
    ESQUEMAS.forEach((e, k) => {
      const r = document.createElement('label');
      r.style.color = CORES[k + 1];
      const c = document.createElement('input');
      c.type = 'checkbox';
      c.checked = true;
      c.dataset.esquema = e;
      c.addEventListener('change', () => { if (c.checked) this.ocultos.delete(e); else this.ocultos.add(e); this.desenha(); });
      r.append(c, ' ' + e);
      legenda.append(r);
    });
    this.adiado = new Adiado(raiz, () => this.desenha());
    new MutationObserver(() => this.adiado.pede()).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
    this.desenha();
  }

  /**
   * @param {import('./explicacao.js').Linhas | undefined} linhas
   * @param {Float64Array[] | undefined} colunas T.dat's columns
   */
  mostra(linhas, colunas) {
    // a slider's run past the rows' bound: the rows come with the run at rest
    if (!linhas && colunas && this.linhas) {
      this.raiz.classList.add('antiga');
      return;
    }
    this.raiz.classList.remove('antiga');
    this.linhas = linhas && 'esquemas' in linhas ? linhas : null;
    this.colunas = colunas ?? null;
    this.adiado.pede();
  }

  /**
   * Each scheme's x and error: from the rows when they hold every volume,
   * else from T.dat's columns.  A mesh of more volumes than the plot has
   * room for (two to a unit of its width) is drawn through each stretch's
   * extremes: a stretch of volumes gives the ones of the smallest and the
   * largest error and of the smallest |error|, in order, so that the curve
   * keeps its envelope on either axis and a mesh of 10^6 volumes is drawn
   * from a few thousand points, not a million.
   * @returns {{x: number[][], erros: number[][], doDat: boolean} | null}
   */
  curvas() {
    const l = this.linhas;
    if (!l || !('esquemas' in l)) return null;
    if (l.primeiro === 1 && l.esquemas[0].TP.length === l.N) {
      const x = Array.from({ length: l.N }, (_, i) => (i + 0.5) / l.N);
      return { x: l.esquemas.map(() => x), erros: l.esquemas.map((e) => Array.from(e.TP, (t, i) => t - l.analitica[i])), doDat: false };
    }
    const c = this.colunas;
    if (!c || c.length < 9) return null;
    const n = c[0].length - 2;
    const trechos = 2 * (L - M.e - M.d);
    const passo = n > 2 * trechos ? Math.ceil(n / trechos) : 1;
    /** @type {number[][]} */
    const xs = [];
    /** @type {number[][]} */
    const erros = [];
    ESQUEMAS.forEach((_, k) => {
      const T = c[k + 2];
      /** @type {number[]} */
      const x = [];
      /** @type {number[]} */
      const e = [];
      for (let i0 = 1; i0 <= n; i0 += passo) {
        const fim = Math.min(i0 + passo, n + 1);
        let menor = i0, maior = i0, menorAbs = i0;
        for (let i = i0 + 1; i < fim; i++) {
          const v = T[i] - c[1][i];
          if (v < T[menor] - c[1][menor]) menor = i;
          if (v > T[maior] - c[1][maior]) maior = i;
          if (Math.abs(v) < Math.abs(T[menorAbs] - c[1][menorAbs])) menorAbs = i;
        }
        for (const i of [...new Set([menor, maior, menorAbs])].sort((a, b) => a - b)) {
          x.push(c[0][i]);
          e.push(T[i] - c[1][i]);
        }
      }
      xs.push(x);
      erros.push(e);
    });
    return { x: xs, erros, doDat: true };
  }

  desenha() {
    const r = this.raiz;
    /** @type {HTMLElement} */ (r.querySelector('h2')).textContent = tx('titulo');
    for (const s of r.querySelectorAll('[data-e]')) s.textContent = tx(/** @type {string} */ (s.getAttribute('data-e')));
    const svg = /** @type {SVGSVGElement} */ (r.querySelector('svg'));
    const nota = /** @type {HTMLElement} */ (r.querySelector('.erro-nota'));
    svg.replaceChildren();
    svg.setAttribute('aria-label', tx(this.log ? 'eixoLog' : 'eixo'));
    const c = this.curvas();
    // a space when there is nothing to say: the note keeps its line, and the view its height
    nota.textContent = c ? (c.doDat ? tx('dat') : '\u00a0') : tx('vazio');
    this.tabela();
    if (!c) return;
    const visiveis = ESQUEMAS.map((e, k) => k).filter((k) => !this.ocultos.has(ESQUEMAS[k]));
    const piso = 1e-17;
    const y = (/** @type {number} */ v) => (this.log ? Math.log10(Math.max(Math.abs(v), piso)) : v);
    let min = Infinity, max = -Infinity;
    for (const k of visiveis) for (const v of c.erros[k]) if (Number.isFinite(y(v))) { min = Math.min(min, y(v)); max = Math.max(max, y(v)); }
    if (!(min <= max)) { min = this.log ? -17 : -1; max = this.log ? 0 : 1; }
    if (this.log) { min = Math.floor(min); max = Math.ceil(max); if (min === max) max = min + 1; } else { const m = Math.max(Math.abs(min), Math.abs(max)) || 1; min = -m; max = m; }
    const px = (/** @type {number} */ x) => M.e + x * (L - M.e - M.d);
    const py = (/** @type {number} */ v) => M.c + ((max - y(v)) / (max - min)) * (A - M.c - M.b);
    const el = (/** @type {string} */ tag, /** @type {Record<string, string|number>} */ at, texto = '') => {
      const e = document.createElementNS(SVG, tag);
      for (const [k, v] of Object.entries(at)) e.setAttribute(k, String(v));
      if (texto) e.textContent = texto;
      svg.append(e);
      return e;
    };
    el('rect', { x: M.e, y: M.c, width: L - M.e - M.d, height: A - M.c - M.b, class: 'erro-fundo' });
    const marcas = this.log ? Array.from({ length: max - min + 1 }, (_, k) => min + k).filter((_, k, a) => a.length <= 6 || k % Math.ceil(a.length / 6) === 0) : [min, min / 2, 0, max / 2, max];
    for (const m of marcas) {
      const yy = this.log ? M.c + ((max - m) / (max - min)) * (A - M.c - M.b) : py(m);
      el('line', { x1: M.e, x2: L - M.d, y1: yy, y2: yy, class: m === 0 && !this.log ? 'erro-zero' : 'erro-grade' });
      el('text', { x: M.e - 4, y: yy + 4, 'text-anchor': 'end', class: 'erro-rotulo' }, this.log ? '1e' + m : curto(m));
    }
    for (const x of [0, 0.5, 1]) el('text', { x: px(x), y: A - 6, 'text-anchor': 'middle', class: 'erro-rotulo' }, String(x));
    for (const k of visiveis) {
      el('polyline', { points: c.x[k].map((x, i) => px(x).toFixed(1) + ',' + py(c.erros[k][i]).toFixed(1)).join(' '), stroke: CORES[k + 1], class: 'erro-curva', 'data-esquema': ESQUEMAS[k] });
    }
  }

  tabela() {
    const t = /** @type {HTMLTableElement} */ (this.raiz.querySelector('table'));
    t.replaceChildren();
    const l = this.linhas;
    const cab = t.createTHead().insertRow();
    for (const k of ['esquema', 'maior', 'onde', 'media', 'erroMedia']) {
      const th = document.createElement('th');
      th.textContent = tx(k);
      cab.append(th);
    }
    const corpo = t.createTBody();
    const linha = (/** @type {string[]} */ xs, /** @type {string} */ cor = '') => {
      const tr = corpo.insertRow();
      xs.forEach((x, i) => {
        const td = tr.insertCell();
        td.textContent = x;
        if (i === 0 && cor) td.style.color = cor;
      });
      return tr;
    };
    // without a run's rows the table keeps its rows, each value a dash, so
    // that the view has its height before its first drawing: drawn only
    // once on screen, it would otherwise grow as a reader scrolls to it
    // and push what lies below it away
    if (!l || !('esquemas' in l)) {
      ESQUEMAS.forEach((e, k) => linha([e, '—', '—', '—', '—'], CORES[k + 1]));
      linha([tx('analitico'), '', '', '—', '—']);
      return;
    }
    const melhor = Math.min(...l.esquemas.map((e) => e.maiorErro));
    l.esquemas.forEach((e, k) => {
      const tr = linha([e.nome, curto(e.maiorErro), curto((e.volumeDoMaiorErro - 0.5) / l.N), curto(e.media), curto(e.media - l.mediaAnalitica)], CORES[k + 1]);
      tr.dataset.esquema = e.nome;
      tr.dataset.maiorErro = String(e.maiorErro);
      if (e.maiorErro === melhor) tr.classList.add('erro-melhor');
    });
    linha([tx('analitico'), '', '', curto(l.mediaAnalitica), '0']);
  }
}
