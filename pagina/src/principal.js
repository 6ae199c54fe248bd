// The page: puts the input, the run, the plot, the listing, live mode, the
// studies, links and languages together, and offers the script interface
//   await window.veltrasond.executa(arquivos, opcoes)
// which the page's own Run button goes through too (executaPrograma, which
// also hands the page T.dat's columns, read in the worker).  arquivos maps each file of the
// run's folder before the run (relative names, 'sub/saida' allowed; 'dir/'
// with null is an empty folder) to its bytes; opcoes may hold agora
// ('YYYY-MM-DD HH:MM:SS', local time) and argumento.  It resolves to
// {status, erro, comandos, arquivos}: the exit status, the report's text,
// the command lines in the order issued, and the folder after the run in the
// same form.  It never asks anything.

import { codigo, programas } from 'veltrasond:trabalhador';
import { ent as ENT_EXEMPLO, gnu as GNU_EXEMPLO } from 'veltrasond:exemplos';
import { Executor, Cancelada } from './execucao.js';
import { aplica, t } from './idioma.js';
import { decompoe, paraBytes, paraTexto } from './entrada.js';
import { Formulario, registroDoErro } from './formulario.js';
import { graficoT } from './grafico.js';
import { tituloDoTgnu } from './dados.js';
import { mostraTexto, mostraArquivos } from './listagem.js';
import { paraFragmento, deFragmento, valida, textoDoCaso } from './endereco.js';
import { ModoVivo } from './vivo.js';
import { convergencia, varredura, ligaEstudo } from './estudos.js';

/** @typedef {import('./execucao.js').Arquivos} Arquivos */
/** @typedef {import('./execucao.js').Resultado} Resultado */
/** @typedef {import('./execucao.js').ResultadoComColunas} ResultadoComColunas */

const doc = document;
/** @param {string} id */
const el = (id) => /** @type {HTMLElement} */ (doc.getElementById(id));

const executor = new Executor(codigo);
let passoAtual = 0;
/** @type {((linha: string) => void) | null} */
let mostraPasso = null;

/**
 * A run of the program for the page and for scripts: the arguments checked,
 * the steps shown as the run issues them.
 * @param {Arquivos} arquivos
 * @param {{agora?: string, argumento?: string}} [opcoes]
 * @returns {Promise<ResultadoComColunas>}
 */
async function executaPrograma(arquivos, opcoes = {}) {
  if (typeof arquivos !== 'object' || arquivos === null) throw new TypeError('arquivos: an object of name → Uint8Array');
  // a name or an argument is Latin-1 text, one character a byte
  const latin1 = (/** @type {string} */ x) => /^[\x01-\xff]*$/.test(x);
  for (const [nome, b] of Object.entries(arquivos)) {
    if (nome.endsWith('/') ? b !== null : !(b instanceof Uint8Array)) throw new TypeError('arquivos["' + nome + '"]: a Uint8Array (null for a folder ending in /)');
    if (!latin1(nome)) throw new TypeError('arquivos["' + nome + '"]: a name of Latin-1 characters');
  }
  if (opcoes.argumento !== undefined && !latin1(String(opcoes.argumento))) throw new TypeError('opcoes.argumento: Latin-1 characters');
  /** @type {{agora?: string, argumento?: string}} */
  const o = {};
  if (opcoes.agora !== undefined) {
    if (!/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/.test(opcoes.agora)) throw new TypeError('opcoes.agora: "YYYY-MM-DD HH:MM:SS"');
    o.agora = opcoes.agora;
  }
  if (opcoes.argumento !== undefined) o.argumento = String(opcoes.argumento);
  return executor.executa('veltrasond', arquivos, o, (linha) => mostraPasso?.(linha));
}

/**
 * The script interface's one function.
 * @param {Arquivos} arquivos
 * @param {{agora?: string, argumento?: string}} [opcoes]
 * @returns {Promise<Resultado>}
 */
async function executa(arquivos, opcoes) {
  const { status, erro, comandos, arquivos: depois } = await executaPrograma(arquivos, opcoes);
  return { status, erro, comandos, arquivos: depois };
}

/** @type {any} */ (window).veltrasond = { executa, versao: '1.0.0' };

// ---- the input ------------------------------------------------------------

const editor = /** @type {HTMLTextAreaElement} */ (el('texto'));
const formulario = new Formulario(el('campos'), editor, el('texto-fundo'), el('pe-malha'));
const comentarios = /** @type {Record<import('./entrada.js').Campo, string>} */ ({});
{
  // the example's comments, for the text of a case from a link
  const linhas = paraTexto(ENT_EXEMPLO).split('\n');
  for (const r of decompoe(paraTexto(ENT_EXEMPLO))) comentarios[r.campo] = linhas[r.linha].slice(r.fim).trim();
}

// ---- the run ----------------------------------------------------------------

mostraTexto(el('listagem'), undefined);

const grafico = graficoT(el('grafico'));
const botaoExecutar = /** @type {HTMLButtonElement} */ (el('executar'));
const botaoCancelar = /** @type {HTMLButtonElement} */ (el('cancelar'));
const progresso = /** @type {HTMLProgressElement} */ (el('progresso'));
const passo = el('passo');
/** @type {[string, ...(string | number)[]] | null} the status line's words, redone in a new language */
let ultimoPasso = null;
/**
 * @param {string} chave
 * @param {...(string | number)} args
 */
function dizPasso(chave, ...args) {
  ultimoPasso = [chave, ...args];
  passo.textContent = t(chave, ...args);
}

/**
 * The case name given for a blank one, asked in a dialog; null if the user
 * gave none.
 * @returns {Promise<string | null>}
 */
function pedeNome() {
  const d = /** @type {HTMLDialogElement} */ (el('pede-nome'));
  const entrada = /** @type {HTMLInputElement} */ (el('pede-nome-entrada'));
  entrada.value = '';
  d.returnValue = '';
  d.showModal();
  entrada.focus();
  return new Promise((resolve) => {
    d.addEventListener('close', () => {
      const nome = entrada.value.trim();
      resolve(d.returnValue === 'ok' && nome !== '' ? nome : null);
    }, { once: true });
  });
}

/**
 * The input's bytes, or null after saying why it cannot run.
 * @returns {Uint8Array | null}
 */
function bytesDaEntrada() {
  const b = paraBytes(editor.value);
  if ('bytes' in b) return b.bytes;
  mostraRelatorio(t('latin1', b.linha, b.caractere), b.linha);
  return null;
}

/**
 * @param {string} texto the report, or '' to hide it
 * @param {number | null} registro the record to mark (from 1)
 */
function mostraRelatorio(texto, registro) {
  el('relatorio').hidden = texto === '';
  el('relatorio-texto').textContent = texto;
  el('relatorio-registro').textContent = registro === null ? '' : t('relatorio.registro', registro);
  if (registro !== null) formulario.marca(registro - 1);
  else formulario.desmarca();
}

const PASSOS = [['notepad veltrasond.ent', 'passo.leitura', 1], ['wgnuplot', 'passo.grafico', 2], ['notepad', 'passo.listagem', 3]];

/** The listing's name: the case name, or the name given for a blank one. */
function nomeDaListagem(/** @type {Arquivos} */ arquivos, /** @type {string | undefined} */ argumento) {
  const caso = decompoe(editor.value).find((r) => r.campo === 'caso');
  const nome = argumento ?? (caso ? caso.valor.slice(0, 20).trim() : '');
  if (nome in arquivos) return nome;
  return Object.keys(arquivos).find((n) => !['veltrasond.ent', 'T.gnu', 'T.dat'].includes(n) && !n.endsWith('/'));
}

/**
 * Figures of the page's runs, for the page's status line and the tests:
 * the runs ended (good, failed, refused or cancelled), the last run's time
 * from the click to the plot and listing shown, the live moves and the last
 * one's time from the slider's event to the plot redrawn and to the next
 * frame, and when the page was first ready (the example run shown).
 */
const medidas = { execucoes: 0, execucao: 0, movimentos: 0, movimento: 0, movimentoQuadro: 0, pronto: 0 };
/** @type {any} */ (window).veltrasond.medidas = medidas;

/** A live run's listing, shown once the sliders rest. */
let listagemAdiada = 0;

/**
 * Runs the case in the editor and shows what it wrote.
 * @param {{vivo?: boolean}} [o] a live run asks nothing and shows no progress
 * @returns {Promise<Resultado | null>}
 */
async function executaCaso(o = {}) {
  try {
    return await executaCasoUmaVez(o);
  } finally {
    medidas.execucoes++;
  }
}

/**
 * @param {{vivo?: boolean}} o
 * @returns {Promise<Resultado | null>}
 */
async function executaCasoUmaVez(o) {
  const bytes = bytesDaEntrada();
  if (!bytes) return null;
  /** @type {{agora?: string, argumento?: string}} */
  const opcoes = {};
  // a host that fixes the clock for the page's runs (a test) sets veltrasond.agora
  const agora = /** @type {any} */ (window).veltrasond.agora;
  if (typeof agora === 'string') opcoes.agora = agora;
  const caso = decompoe(editor.value).find((r) => r.campo === 'caso');
  if (caso && caso.valor.trim() === '') {
    if (o.vivo) return null;
    const nome = await pedeNome();
    if (nome === null) return null;
    const fora = /[^\x01-\xff]/u.exec(nome);
    if (fora) {
      mostraRelatorio(t('nome.latin1', fora[0]), null);
      return null;
    }
    opcoes.argumento = nome;
  }
  const inicio = performance.now();
  botaoExecutar.disabled = !o.vivo;
  botaoCancelar.disabled = false;
  passoAtual = 0;
  // the progress bar shows only for a run long enough to need it
  const atraso = setTimeout(() => { progresso.hidden = false; }, 250);
  progresso.value = 0;
  dizPasso('passo.inicio');
  mostraPasso = (linha) => {
    const p = PASSOS.find(([prefixo]) => linha.startsWith(/** @type {string} */ (prefixo)));
    if (p && Number(p[2]) > passoAtual) {
      passoAtual = Number(p[2]);
      progresso.value = passoAtual;
      dizPasso(/** @type {string} */ (p[1]));
    }
  };
  /** @type {ResultadoComColunas} */
  let r;
  try {
    r = await executaPrograma({ 'veltrasond.ent': bytes, 'T.gnu': GNU_EXEMPLO }, opcoes);
  } catch (e) {
    if (e instanceof Cancelada) dizPasso('passo.cancelado');
    else passo.textContent = String(e instanceof Error ? e.message : e);
    if (!(e instanceof Cancelada)) mostraRelatorio(String(e instanceof Error ? e.message : e), null);
    return null;
  } finally {
    clearTimeout(atraso);
    progresso.hidden = true;
    botaoExecutar.disabled = false;
    botaoCancelar.disabled = true;
    mostraPasso = null;
  }
  mostraRelatorio(r.erro.trimEnd(), r.erro === '' ? null : registroDoErro(r.erro, editor.value));
  // the program's window title is the page's
  if (r.titulo) doc.title = r.titulo;
  const tgnu = r.arquivos['T.gnu'];
  if (r.status === 0 && r.colunas && tgnu) grafico.mostra(r.colunas, tituloDoTgnu(tgnu));
  const listagem = nomeDaListagem(r.arquivos, opcoes.argumento);
  const arquivos = r.arquivos;
  const mostraListagem = () => {
    mostraTexto(el('listagem'), listagem ? arquivos[listagem] ?? undefined : undefined);
    mostraArquivos(el('arquivos'), arquivos, listagem);
  };
  // while the sliders move, the listing (long to lay out) waits until they rest
  clearTimeout(listagemAdiada);
  if (o.vivo) listagemAdiada = setTimeout(mostraListagem, 400);
  else mostraListagem();
  medidas.execucao = performance.now() - inicio;
  if (r.status === 0) dizPasso('passo.fim', Math.round(medidas.execucao), r.status);
  else dizPasso('passo.falhou', r.status);
  if (r.status === 0 && !valida(formulario.valores())) history.replaceState(null, '', paraFragmento(formulario.valores()));
  return r;
}

botaoExecutar.addEventListener('click', () => { executaCaso(); });
botaoCancelar.addEventListener('click', () => executor.cancela());
editor.addEventListener('keydown', (e) => {
  if (e.key === 'Enter' && (e.ctrlKey || e.metaKey)) { e.preventDefault(); executaCaso(); }
});
el('restaurar').addEventListener('click', () => {
  formulario.defineTexto(paraTexto(ENT_EXEMPLO));
  mostraRelatorio('', null);
});
el('link').addEventListener('click', async () => {
  const v = formulario.valores();
  const invalido = valida(v);
  if (invalido) {
    el('link-texto').textContent = t('endereco.erro', t(invalido.erro, ...invalido.args));
    return;
  }
  const url = location.href.replace(/#.*$/, '') + paraFragmento(v);
  history.replaceState(null, '', paraFragmento(v));
  try {
    await navigator.clipboard.writeText(url);
    el('link-texto').textContent = t('link.copiado', url);
  } catch {
    el('link-texto').textContent = t('link.mostrado', url);
  }
});

// ---- live mode --------------------------------------------------------------

const vivo = new ModoVivo(doc, {
  define: (campo, valor) => formulario.define(campo, valor),
  valores: () => formulario.valores(),
  executa: async (inicio) => {
    const r = await executaCaso({ vivo: true });
    if (!r) return;
    // uPlot redraws its canvas in a microtask after new data: the move's
    // figure ends there; the next frame, when the browser shows it, after
    await Promise.resolve();
    medidas.movimento = performance.now() - inicio;
    medidas.movimentos++;
    await new Promise((resolve) => requestAnimationFrame(() => resolve(undefined)));
    medidas.movimentoQuadro = performance.now() - inicio;
  },
});
formulario.aoMudar.push(() => vivo.acompanha());

// ---- the studies ------------------------------------------------------------

for (const e of [convergencia, varredura]) {
  if (!programas.includes(e.programa)) {
    const p = el(e.prefixo + '-passo');
    p.dataset.t = 'estudo.indisponivel';
    /** @type {HTMLButtonElement} */ (el(e.prefixo + '-executar')).disabled = true;
    continue;
  }
  ligaEstudo(doc, e, async (programa, args, aoPasso) => {
    const bytes = bytesDaEntrada();
    if (!bytes) return null;
    /** @type {{argumentos: string[], agora?: string}} */
    const opcoes = { argumentos: args };
    // the clock a host fixes for the page's runs (veltrasond.agora) holds for the studies too
    const agora = /** @type {any} */ (window).veltrasond.agora;
    if (typeof agora === 'string') opcoes.agora = agora;
    return executor.executa(programa, { 'veltrasond.ent': bytes }, opcoes, aoPasso);
  });
}

// ---- tabs -------------------------------------------------------------------

const abas = /** @type {HTMLButtonElement[]} */ ([...doc.querySelectorAll('[role="tab"]')]);
/** @param {HTMLButtonElement} aba */
function escolheAba(aba) {
  for (const a of abas) {
    const sel = a === aba;
    a.setAttribute('aria-selected', String(sel));
    a.tabIndex = sel ? 0 : -1;
    el(/** @type {string} */ (a.getAttribute('aria-controls'))).hidden = !sel;
  }
}
abas.forEach((a, k) => {
  a.addEventListener('click', () => escolheAba(a));
  a.addEventListener('keydown', (e) => {
    const d = e.key === 'ArrowRight' ? 1 : e.key === 'ArrowLeft' ? -1 : 0;
    if (!d) return;
    const b = abas[(k + d + abas.length) % abas.length];
    escolheAba(b);
    b.focus();
  });
});

// ---- languages ----------------------------------------------------------------

/** @param {'pt' | 'en'} idioma */
function mudaIdioma(idioma) {
  aplica(idioma, doc);
  el('idioma-pt').setAttribute('aria-pressed', String(idioma === 'pt'));
  el('idioma-en').setAttribute('aria-pressed', String(idioma === 'en'));
  formulario.mostraPeMalha();
  if (ultimoPasso) passo.textContent = t(...ultimoPasso);
  try { localStorage.setItem('veltrasond.idioma', idioma); } catch { /* a page from disk may have no storage */ }
}
el('idioma-pt').addEventListener('click', () => mudaIdioma('pt'));
el('idioma-en').addEventListener('click', () => mudaIdioma('en'));

// ---- start --------------------------------------------------------------------

let idiomaInicial = /** @type {'pt' | 'en'} */ ('pt');
try { if (localStorage.getItem('veltrasond.idioma') === 'en') idiomaInicial = 'en'; } catch { /* as above */ }
mudaIdioma(idiomaInicial);

const doEndereco = deFragmento(location.hash);
if (doEndereco && 'valores' in doEndereco) {
  formulario.defineTexto(textoDoCaso(doEndereco.valores, comentarios));
  dizPasso('endereco.carregado');
  executaCaso().then(pronto);
} else {
  formulario.defineTexto(paraTexto(ENT_EXEMPLO));
  if (doEndereco && 'erro' in doEndereco) {
    const aviso = el('aviso-endereco');
    aviso.hidden = false;
    aviso.textContent = t('endereco.erro', t(doEndereco.erro, ...(doEndereco.args ?? [])));
  }
  executaCaso().then(pronto);
}

function pronto() {
  requestAnimationFrame(() => { medidas.pronto = performance.now(); });
}
