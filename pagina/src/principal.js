// The page's wiring: connects the page's elements (the form and the editor,
// Run, Cancel, the status line, the plot, the listing and the files, the
// sliders, links, the studies' tabs, the languages) to the run controller
// (controle.js), which owns the state of the runs, and offers the script
// interface
//   await window.veltrasond.executa(arquivos, opcoes)
// (pagina/README.md): arquivos maps each file of the run's folder before
// the run to its bytes, opcoes may hold agora and argumento; it resolves to
// {status, erro, comandos, arquivos} and never asks anything.

import { codigo, programas } from 'veltrasond:trabalhador';
import { ent as ENT_EXEMPLO, gnu as GNU_EXEMPLO } from 'veltrasond:exemplos';
import { Executor, confereArgumentos } from './execucao.js';
import { Controle } from './controle.js';
import { aplica, t, idioma } from './idioma.js';
import { decompoe, paraBytes, paraTexto, inteiro, numero } from './entrada.js';
import { Formulario, registroDoErro, notaDoErro } from './formulario.js';
import { graficoT } from './grafico.js';
import { tituloDoTgnu, naoConvergidos, CURVAS, analitica } from './dados.js';
import { mostraTexto, mostraArquivos, traduzTamanhos } from './listagem.js';
import { paraFragmento, deFragmento, valida, textoDoCaso } from './endereco.js';
import { ModoVivo } from './vivo.js';
import { Explicacao } from './explicacao.js';
import { CurvasExtras } from './curvas_extras.js';
import { Erro } from './erro.js';
import { convergencia, varredura, ligaEstudo, mostraEstudo, traduzEstudos } from './estudos.js';
import { instalaExercicios } from './exercicios_pagina.js';
import { ehExercicio } from './exercicios.js';
import { ligaSecoes } from './listagem_secoes.js';
import { instalaImpressao } from './impressao.js';

/** @typedef {import('./execucao.js').Arquivos} Arquivos */
/** @typedef {import('./execucao.js').Resultado} Resultado */
/** @typedef {import('./execucao.js').ResultadoComColunas} ResultadoComColunas */
/**
 * What a run of the page ran: the case in the editor, or a study on it.
 * @typedef {{tipo: 'caso', texto: string, vivo: boolean, argumento?: string, id: number, aplica?: () => void}
 *   | {tipo: 'estudo', estudo: import('./estudos.js').Estudo, id: number}} Caso
 */

const doc = document;
/** @param {string} id */
const el = (id) => /** @type {HTMLElement} */ (doc.getElementById(id));

const executor = new Executor(codigo);

/**
 * The script interface's one function.
 * @param {Arquivos} arquivos
 * @param {{agora?: string, argumento?: string}} [opcoes]
 * @returns {Promise<Resultado>}
 */
async function executa(arquivos, opcoes = {}) {
  const o = confereArgumentos(arquivos, opcoes);
  const { status, erro, comandos, arquivos: depois } = await executor.executa('veltrasond', arquivos, o);
  return { status, erro, comandos, arquivos: depois };
}

/**
 * Figures of the page's runs, for the page's status line and the tests:
 * the requests ended (run, refused, superseded or cancelled), the last
 * run's time from the click to the plot and listing drawn and to the next
 * frame (when the browser shows them), the live moves
 * and the last one's time from the slider's event to the plot redrawn and
 * to the next frame, and when the page was first ready (the example run
 * shown).
 */
const medidas = { execucoes: 0, execucao: 0, execucaoQuadro: 0, movimentos: 0, movimento: 0, movimentoQuadro: 0, pronto: 0 };
/** @type {any} */ (window).veltrasond = { executa, versao: '1.0.0', medidas, emRepouso: () => emRepouso() };

// ---- the input ------------------------------------------------------------

const editor = /** @type {HTMLTextAreaElement} */ (el('texto'));
const formulario = new Formulario(el('campos'), editor, el('texto-fundo'), el('pe-malha'));
const comentarios = /** @type {Record<import('./entrada.js').Campo, string>} */ ({});
{
  // the example's comments, for the text of a case from a link
  const linhas = paraTexto(ENT_EXEMPLO).split('\n');
  for (const r of decompoe(paraTexto(ENT_EXEMPLO))) comentarios[r.campo] = linhas[r.linha].slice(r.fim).trim();
}

/**
 * @param {string} texto the report, or '' to hide it
 * @param {number | null} registro the record to mark (from 1)
 */
function mostraRelatorio(texto, registro) {
  // each written only when it changes: every run, a slider's too, comes here
  const escreve = (/** @type {string} */ id, /** @type {string} */ s) => { if (el(id).textContent !== s) el(id).textContent = s; };
  if (el('relatorio').hidden !== (texto === '')) el('relatorio').hidden = texto === '';
  if (!el('relatorio-pe').hidden) el('relatorio-pe').hidden = true;
  escreve('relatorio-texto', texto);
  const nota = notaDoErro(texto);
  escreve('relatorio-registro', registro !== null ? t('relatorio.registro', registro) : nota ? t(...nota) : '');
  if (registro !== null) formulario.marca(registro - 1);
  else formulario.desmarca();
}

/**
 * The input's bytes, or null after saying why it cannot run.
 * @returns {Uint8Array | null}
 */
function bytesDaEntrada(texto = editor.value) {
  const b = paraBytes(texto);
  if ('bytes' in b) return b.bytes;
  mostraRelatorio(t('latin1', b.linha, b.caractere), b.linha);
  return null;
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

/** The clock a host fixes for the page's runs (a test sets veltrasond.agora), if any. */
function agoraFixado() {
  const agora = /** @type {any} */ (window).veltrasond.agora;
  return typeof agora === 'string' ? { agora } : {};
}

// ---- the controls and what a run shows ---------------------------------------

const grafico = graficoT(el('grafico'));
// the scheme explained: a volume picked past the rows a run returned runs the case again;
// a click on the plot picks a volume too, and the plot marks the volume picked
const explicacao = new Explicacao(el('explicacao'), () => { executaCaso(); }, (x, i) => grafico.marcaX(x, 'i = ' + i));
grafico.aoClicar((x) => explicacao.escolheEm(x));
/** @type {any} */ (window).veltrasond.grafico = grafico;
const erro = new Erro(el('erro'));
// the extra schemes' curves, switched on in their panel under the plot
const curvasExtras = new CurvasExtras(el('extras'), grafico, () => { executaCaso(); });
explicacao.betaDoSweby = () => curvasExtras.beta();
// the sliders, the mesh Peclet line and Run under the plot's canvas, before its curves and buttons
el('grafico').insertBefore(el('vivo'), el('grafico').querySelector('.grafico-controles'));
const botaoCancelar = /** @type {HTMLButtonElement} */ (el('cancelar'));
const progresso = /** @type {HTMLProgressElement} */ (el('progresso'));
const passo = el('passo');
mostraTexto(el('listagem'), undefined);
ligaSecoes(el('listagem'));

/** @type {Controle<Caso>} */
const controle = new Controle(executor, mostraEstado, mostraFim);
let proximoId = 1;
/** @type {ReturnType<typeof setTimeout> | undefined} the progress bar shows only for a run long enough to need it */
let atrasoDoProgresso;
/** @type {ReturnType<typeof setTimeout> | undefined} a live run's listing, shown once the sliders rest */
let listagemAdiada;
/** @type {ReturnType<typeof setTimeout> | undefined} a live run's case in the address, once the sliders rest */
let enderecoAdiado;
/** The run whose case the address waits for; another number drops that write (an exercise's link keeps the address). */
let enderecoDaVez = 0;
const botoesCancelar = /** @type {HTMLButtonElement[]} */ ([...doc.querySelectorAll('#cancelar, #convergencia-cancelar, #varredura-cancelar')]);

/** From this N on, the rows of the scheme explained come from a second worker, beside the run. */
const LINHAS_A_PARTE = 100000;
/** How long a key's live move waits for its run before it is shown anyway (ms). */
const ESPERA_DO_ADIANTADO = 100;
/** A key's live move is waiting for its run's answer, nothing of it shown yet. */
let adiantado = false;
/** @type {string | null} why the form ran nothing, until the next run */
let recusaDoFormulario = null;
/** @type {{esquema: string, iteracoes: number, variacao: string}[]} the schemes of the run shown that did not converge */
let semConvergir = [];
let itmaxMostrado = 0;

/** The status line: the controller's words, and the request that waits. */
function mostraPasso() {
  const e = controle.estado();
  if (recusaDoFormulario && !e.atual) {
    passo.textContent = t(recusaDoFormulario);
    return;
  }
  const espera = e.espera?.tipo === 'caso' && e.atual?.tipo === 'estudo' ? 'passo.espera.estudo' : 'passo.espera';
  passo.textContent = (e.passo ? t(...e.passo) : '') + (e.esperando ? ' ' + t(espera) : '')
    + (e.atual ? [] : semConvergir).map((s) => ' ' + t('nao.convergiu.passo', s.esquema, itmaxMostrado, s.variacao)).join('');
}

/** @param {import('./controle.js').Estado<Caso>} e */
function mostraEstado(e) {
  // a key's live move shows nothing until its answer is in (vivo.js)
  if (adiantado) return;
  // one Cancel rule in every tab: on while anything runs or waits
  for (const b of botoesCancelar) b.disabled = !e.atual && !e.esperando;
  mostraPassosDosEstudos();
  progresso.value = e.progresso;
  if (!e.atual || e.atual.tipo !== 'caso' || e.atual.vivo) {
    clearTimeout(atrasoDoProgresso);
    atrasoDoProgresso = undefined;
    progresso.hidden = true;
  } else if (atrasoDoProgresso === undefined) {
    atrasoDoProgresso = setTimeout(() => { progresso.hidden = false; }, 250);
  }
  mostraPasso();
}

/** The listing's name: the case name, or the name given for a blank one. */
function nomeDaListagem(/** @type {Arquivos} */ arquivos, /** @type {{texto: string, argumento?: string}} */ caso) {
  const registro = decompoe(caso.texto).find((r) => r.campo === 'caso');
  const nome = caso.argumento ?? (registro ? registro.valor.slice(0, 20).trim() : '');
  if (nome in arquivos) return nome;
  return Object.keys(arquivos).find((n) => !['veltrasond.ent', 'T.gnu', 'T.dat'].includes(n) && !n.endsWith('/'));
}

/**
 * Marks a view as holding the run 'id', or as older than the run shown.
 * @param {HTMLElement} vista
 * @param {number} id
 * @param {boolean} antiga
 */
function marcaVista(vista, id, antiga) {
  if (!antiga) vista.dataset.execucao = String(id);
  vista.classList.toggle('antiga', antiga);
  if (antiga !== vista.hasAttribute('aria-busy')) {
    if (antiga) vista.setAttribute('aria-busy', 'true');
    else vista.removeAttribute('aria-busy');
  }
}

/** The legend's marks of the schemes that did not converge, in the page's language. */
function marcaConvergencia() {
  grafico.marcaCurvas(Object.fromEntries(semConvergir.map((s) => [s.esquema, t('nao.convergiu', s.iteracoes, s.variacao)])));
}

/** @type {string | null} the text of the run shown, null before the first */
let textoMostrado = null;
/** @type {string | null} why the plot is an earlier run's: the key of its note */
let graficoAntigo = null;

/**
 * Marks the plot, the listing and the files as an earlier case's when the
 * text is no longer the one whose run they show, with a note saying why;
 * clears the marks when it is.
 */
function marcaResultado() {
  const editado = textoMostrado !== null && editor.value !== textoMostrado;
  const id = Number(el('arquivos').dataset.execucao ?? 0);
  for (const v of ['listagem', 'arquivos']) {
    if (editado) marcaVista(el(v), id, true);
    else if (listagemAdiada === undefined) marcaVista(el(v), id, false);
  }
  marcaVista(el('grafico'), Number(el('grafico').dataset.execucao ?? 0), editado || graficoAntigo !== null);
  const aviso = el('resultado-aviso');
  const chave = editado ? 'resultado.editado' : graficoAntigo;
  aviso.hidden = chave === null;
  aviso.dataset.t = chave ?? '';
  aviso.textContent = chave ? t(chave) : '';
}

/**
 * A run ended: its report, plot, listing and files, all of this one run.
 * @param {import('./controle.js').Pedido<Caso>} pedido
 * @param {import('./controle.js').Desfecho} d
 */
function mostraFim({ caso }, d) {
  if (caso.tipo === 'caso') caso.aplica?.();
  if (caso.tipo === 'estudo') {
    const passoFinal = controle.estado().passo;
    if (passoFinal) ultimoDoEstudo[caso.estudo.prefixo] = passoFinal;
    mostraEstudo(doc, caso.estudo, d);
    return;
  }
  if (d.tipo === 'falhou') mostraRelatorio(d.erro, null);
  if (d.tipo !== 'feito') return;
  const r = d.resultado;
  mostraRelatorio(r.erro.trimEnd(), r.erro === '' ? null : registroDoErro(r.erro, caso.texto));
  // the schemes are written for flow along +x: a failed run with Pe < 0 says so
  const pe = numero(decompoe(caso.texto).find((x) => x.campo === 'Pe')?.valor ?? '');
  const semFrase = !(r.status !== 0 && pe < 0);
  if (el('relatorio-pe').hidden !== semFrase) el('relatorio-pe').hidden = semFrase;
  // the program's window title is the page's, in Portuguese as the program writes it
  if (r.titulo && idioma() === 'pt') doc.title = r.titulo;
  const tgnu = r.arquivos['T.gnu'];
  const desenhado = r.status === 0 && r.colunas && tgnu;
  const peDoCaso = numero(decompoe(caso.texto).find((x) => x.campo === 'Pe')?.valor ?? '');
  // the analytic curve drawn smooth from its formula, not through the N + 2 nodes
  if (desenhado) grafico.mostra(r.colunas ?? [], tituloDoTgnu(tgnu), Number.isFinite(peDoCaso) && peDoCaso !== 0 ? (x) => analitica(peDoCaso, x) : null);
  const campo = (/** @type {string} */ c) => decompoe(caso.texto).find((x) => x.campo === c)?.valor ?? '';
  explicacao.mostra(desenhado ? r.linhas : undefined, { Pe: peDoCaso, N: inteiro(campo('N')), alfa: numero(campo('alfa')) }, caso.vivo);
  erro.mostra(desenhado ? r.linhas : undefined, desenhado ? r.colunas : undefined);
  if (desenhado) curvasExtras.mostra(r.extras, r.colunas?.[0] ?? []);
  explicacao.mostraExtras(desenhado ? r.extras : undefined);
  marcaVista(el('grafico'), caso.id, !desenhado);
  graficoAntigo = desenhado ? null : 'resultado.falhou';
  textoMostrado = caso.texto;
  const listagem = nomeDaListagem(r.arquivos, caso);
  // the iterative schemes that stopped at itmax: marked in the legend and the status
  const bytesDaListagem = listagem ? r.arquivos[listagem] : null;
  const itmax = inteiro(decompoe(caso.texto).find((x) => x.campo === 'itmax')?.valor ?? '');
  semConvergir = desenhado && bytesDaListagem && Number.isFinite(itmax) ? naoConvergidos(bytesDaListagem, itmax) : [];
  itmaxMostrado = itmax;
  marcaConvergencia();
  const mostraListagem = () => {
    listagemAdiada = undefined;
    mostraArquivos(el('arquivos'), r.arquivos, listagem);
    marcaVista(el('arquivos'), caso.id, false);
    mostraTexto(el('listagem'), listagem ? r.arquivos[listagem] ?? undefined : undefined);
    marcaVista(el('listagem'), caso.id, false);
    marcaResultado();
  };
  // while the sliders move, the listing (long to lay out) and the files'
  // list wait until they rest, marked as older than the plot meanwhile
  clearTimeout(listagemAdiada);
  if (caso.vivo) {
    marcaVista(el('listagem'), caso.id, true);
    marcaVista(el('arquivos'), caso.id, true);
    listagemAdiada = setTimeout(mostraListagem, 400);
  } else mostraListagem();
  marcaResultado();
  // the address follows the case run: a live run's once the sliders rest,
  // another run's once the frame that shows it is drawn (writing it takes
  // the browser a frame's worth, and up to a tenth of a second)
  clearTimeout(enderecoAdiado);
  const texto = caso.texto;
  const vez = ++enderecoDaVez;
  const defineEndereco = () => {
    const v = formulario.valores();
    if (vez === enderecoDaVez && r.status === 0 && editor.value === texto && !valida(v)) history.replaceState(null, '', paraFragmento(v));
  };
  if (caso.vivo) enderecoAdiado = setTimeout(defineEndereco, 400);
  else requestAnimationFrame(() => { enderecoAdiado = setTimeout(defineEndereco, 0); });
}

/**
 * Runs the case in the editor (asking for a name when it is blank) and
 * resolves once it has been shown, superseded, cancelled or refused.
 * @param {{vivo?: boolean, doCampo?: boolean, inicio?: number, texto?: string, aplica?: () => void}} [o] a live run, or an
 *   edited field's, asks nothing (a live run's listing waits for the sliders to rest);
 *   texto, the text a key's live move will show (the editor's is still the one
 *   before it), and aplica, which shows the move, before the run is shown
 * @returns {Promise<import('./controle.js').Desfecho | null>} null when nothing was asked for
 */
async function executaCaso(o = {}) {
  // a run asked for takes the place of a field's run still waiting
  if (!o.vivo && !o.doCampo) { clearTimeout(campoAdiado); campoAdiado = undefined; }
  if (o.texto === undefined) vivo.mostraPendente();
  const calado = o.vivo || o.doCampo;
  try {
    const inicio = o.inicio ?? performance.now();
    const bloqueios = formulario.bloqueios();
    const primeiro = /** @type {import('./entrada.js').Campo[]} */ (Object.keys(bloqueios))[0];
    if (primeiro) {
      formulario.leDoTexto();
      recusaDoFormulario = 'campos.bloqueiam';
      mostraPasso();
      if (!calado) formulario.entradas[primeiro].focus();
      return null;
    }
    recusaDoFormulario = null;
    const texto = o.texto ?? editor.value;
    const bytes = bytesDaEntrada(texto);
    if (!bytes) return null;
    /** @type {import('./execucao.js').Opcoes} */
    const opcoes = agoraFixado();
    // the extra schemes switched on and the one the scheme explained shows
    const extras = [...new Set([...curvasExtras.pedido(), explicacao.extraPedido()].filter((n) => n !== ''))];
    if (extras.length > 0) opcoes.extras = extras;
    // the rows of the schemes for the scheme explained
    const nDoCaso = inteiro(decompoe(texto).find((r) => r.campo === 'N')?.valor ?? '');
    const linhas = Number.isFinite(nDoCaso) ? explicacao.pedido(nDoCaso, !!o.vivo) : undefined;
    if (linhas !== undefined) opcoes.linhas = linhas;
    // a large mesh's rows of one volume, computed beside the run rather than after it
    if (typeof linhas === 'number' && nDoCaso >= LINHAS_A_PARTE) opcoes.linhasAParte = true;
    const registro = decompoe(texto).find((r) => r.campo === 'caso');
    if (registro && registro.valor.trim() === '') {
      if (calado) return null;
      const nome = await pedeNome();
      if (nome === null) return null;
      const fora = /[^\x01-\xff]/u.exec(nome);
      if (fora) {
        mostraRelatorio(t('nome.latin1', fora[0]), null);
        return null;
      }
      opcoes.argumento = nome;
    }
    /** @type {Caso} */
    const caso = { tipo: 'caso', texto, vivo: !!o.vivo, id: proximoId++, ...(opcoes.argumento !== undefined ? { argumento: opcoes.argumento } : {}), ...(o.aplica ? { aplica: o.aplica } : {}) };
    const d = await controle.pede({ programa: 'veltrasond', arquivos: { 'veltrasond.ent': bytes, 'T.gnu': GNU_EXEMPLO }, opcoes, caso, semPassos: caso.vivo }, inicio);
    if (d.tipo === 'feito') {
      // uPlot redraws its canvas in a microtask after new data: drawn by
      // then; on screen at the next frame
      await Promise.resolve();
      medidas.execucao = performance.now() - inicio;
      requestAnimationFrame(() => { medidas.execucaoQuadro = performance.now() - inicio; });
    }
    return d;
  } finally {
    medidas.execucoes++;
  }
}

el('executar').addEventListener('click', () => { executaCaso(); });
botaoCancelar.addEventListener('click', () => controle.cancela());
editor.addEventListener('keydown', (e) => {
  if (e.key === 'Enter' && (e.ctrlKey || e.metaKey)) { e.preventDefault(); executaCaso(); }
});
el('restaurar').addEventListener('click', () => {
  formulario.defineTexto(paraTexto(ENT_EXEMPLO));
  mostraRelatorio('', null);
  executaCaso();
});
el('link').addEventListener('click', async () => {
  const marcado = Object.values(formulario.bloqueios())[0];
  if (marcado) {
    formulario.leDoTexto();
    el('link-texto').textContent = t('link.recusado', marcado);
    return;
  }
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

/** A slider's change that runs at once: the result is not marked old meanwhile. */
let mudancaAoVivo = false;
const vivo = new ModoVivo(doc, {
  define: (campo, valor) => {
    mudancaAoVivo = vivo.executaAoMover();
    try {
      formulario.define(campo, valor);
    } finally {
      mudancaAoVivo = false;
    }
  },
  valores: () => formulario.valores(),
  executa: (inicio) => executaAoVivo(executaCaso({ vivo: true, inicio }), inicio),
  adianta: (campo, valor, inicio, mostra) => {
    // only when it would run at once and nothing is marked in the form
    // (else the move shows the wait or the mark as it is made)
    const e = controle.estado();
    if (adiantado || e.atual || e.esperando || campoAdiado !== undefined || Object.keys(formulario.bloqueios()).length > 0) return null;
    const texto = formulario.textoCom(campo, valor);
    adiantado = true;
    // a run slower than this shows the move meanwhile, the plot marked as older
    const espera = setTimeout(aplica, ESPERA_DO_ADIANTADO);
    function aplica() {
      if (!adiantado) return;
      adiantado = false;
      clearTimeout(espera);
      mostra();
      mostraEstado(controle.estado());
    }
    const d = executaCaso({ vivo: true, inicio, texto, aplica });
    d.finally(aplica);
    executaAoVivo(d, inicio);
    return aplica;
  },
});

/**
 * A live run's figures, once it is shown.
 * @param {Promise<import('./controle.js').Desfecho | null>} execucao
 * @param {number} inicio
 */
async function executaAoVivo(execucao, inicio) {
  const d = await execucao;
  if (d?.tipo !== 'feito') return;
  // uPlot redraws its canvas in a microtask after new data: the move's
  // figure ends there; the next frame, when the browser shows it, after
  await Promise.resolve();
  medidas.movimento = performance.now() - inicio;
  medidas.movimentos++;
  await new Promise((resolve) => requestAnimationFrame(() => resolve(undefined)));
  medidas.movimentoQuadro = performance.now() - inicio;
}

// An edited field runs the case as a slider does, once the typing rests:
// through the run controller, the latest edit superseding a run waiting.
const ESPERA_DO_CAMPO = 400;
/** @type {ReturnType<typeof setTimeout> | undefined} */
let campoAdiado;
for (const entrada of Object.values(formulario.entradas)) {
  entrada.addEventListener('input', () => {
    clearTimeout(campoAdiado);
    campoAdiado = setTimeout(() => {
      campoAdiado = undefined;
      executaCaso({ doCampo: true });
    }, ESPERA_DO_CAMPO);
  });
}

/** No field's run waiting and none going or waiting in the controller. */
function emRepouso() {
  const e = controle.estado();
  return campoAdiado === undefined && !e.atual && !e.esperando;
}

formulario.aoMudar.push(() => {
  vivo.acompanha();
  if (!mudancaAoVivo) marcaResultado();
});

// ---- the studies ------------------------------------------------------------

/** @type {Record<string, [string, ...(string | number)[]]>} each study's last status, once it is not running */
const ultimoDoEstudo = {};

/** Each study tab's status: running, waiting, or how its last request ended. */
function mostraPassosDosEstudos() {
  const e = controle.estado();
  for (const estudo of [convergencia, varredura]) {
    if (!programas.includes(estudo.programa)) continue;
    const no = el(estudo.prefixo + '-passo');
    const ultimo = ultimoDoEstudo[estudo.prefixo];
    if (e.atual?.tipo === 'estudo' && e.atual.estudo === estudo) no.textContent = e.passo ? t(...e.passo) : '';
    else if (e.espera?.tipo === 'estudo' && e.espera.estudo === estudo) no.textContent = t('estudo.espera');
    else no.textContent = ultimo ? t(...ultimo) : '';
  }
}

for (const e of [convergencia, varredura]) {
  if (!programas.includes(e.programa)) {
    const p = el(e.prefixo + '-passo');
    p.dataset.t = 'estudo.indisponivel';
    /** @type {HTMLButtonElement} */ (el(e.prefixo + '-executar')).disabled = true;
    continue;
  }
  ligaEstudo(doc, e, async (estudo, args) => {
    const bytes = bytesDaEntrada();
    if (!bytes) return;
    // the clock a host fixes for the page's runs holds for the studies too
    const opcoes = { argumentos: args, ...agoraFixado() };
    const d = await controle.pede({ programa: estudo.programa, arquivos: { 'veltrasond.ent': bytes }, opcoes, caso: { tipo: 'estudo', estudo, id: proximoId++ } });
    if (d.tipo === 'superado') ultimoDoEstudo[estudo.prefixo] = ['estudo.superado'];
    else if (d.tipo === 'cancelado') ultimoDoEstudo[estudo.prefixo] = ['passo.cancelado'];
    mostraPassosDosEstudos();
  }, () => controle.cancela());
}

// ---- the exercises and the printed report: their numbers from runs of the programs through the run interface

/** @type {import('./exercicios.js').Roda} */
const roda = (programa, arquivos, argumentos) => executor.executa(programa, { 'T.gnu': GNU_EXEMPLO, ...arquivos }, { argumentos, ...agoraFixado() });
const exercicios = instalaExercicios(doc, {
  roda,
  abreCaso: (v) => { formulario.defineTexto(textoDoCaso(v, comentarios)); executaCaso(); },
});

instalaImpressao(doc, {
  valores: () => formulario.valores(),
  roda,
  status: (texto) => { el('link-texto').textContent = texto; },
});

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
  doc.title = t('titulo.pagina');
  grafico.renomeia(CURVAS.map((c, k) => (k === 0 ? t('curva.analitico') : c)), 'x', 'T');
  traduzEstudos();
  curvasExtras.traduz();
  traduzTamanhos(doc);
  mostraPasso();
  mostraPassosDosEstudos();
  marcaResultado();
  marcaConvergencia();
  try { localStorage.setItem('veltrasond.idioma', idioma); } catch { /* a page from disk may have no storage */ }
}
el('idioma-pt').addEventListener('click', () => mudaIdioma('pt'));
el('idioma-en').addEventListener('click', () => mudaIdioma('en'));

// ---- start --------------------------------------------------------------------

let idiomaInicial = /** @type {'pt' | 'en'} */ ('pt');
try { if (localStorage.getItem('veltrasond.idioma') === 'en') idiomaInicial = 'en'; } catch { /* as above */ }
mudaIdioma(idiomaInicial);

/**
 * The case in the address: loaded and run; an address without a valid case
 * leaves the page's text as it is and says why.
 * @param {boolean} primeiro the page's first case: the example when the address has none
 * @returns {Promise<unknown>}
 */
function segueEndereco(primeiro) {
  if (ehExercicio(location.hash)) {
    // an exercise's link: the exercise shown, its case in the Case tab
    el('aviso-endereco').hidden = true;
    const caso = exercicios.abreLink(location.hash);
    if (caso) formulario.defineTexto(textoDoCaso(caso, comentarios));
    else if (primeiro) formulario.defineTexto(paraTexto(ENT_EXEMPLO));
    else return Promise.resolve();
    // the address keeps the exercise's link once its case has run
    const link = location.hash;
    return executaCaso().finally(() => {
      if (!caso) return;
      enderecoDaVez++;
      history.replaceState(null, '', link);
    });
  }
  const doEndereco = deFragmento(location.hash);
  const aviso = el('aviso-endereco');
  aviso.hidden = !(doEndereco && 'erro' in doEndereco);
  if (doEndereco && 'erro' in doEndereco) aviso.textContent = t('endereco.erro', t(doEndereco.erro, ...(doEndereco.args ?? [])));
  if (doEndereco && 'valores' in doEndereco) formulario.defineTexto(textoDoCaso(doEndereco.valores, comentarios));
  else if (primeiro) formulario.defineTexto(paraTexto(ENT_EXEMPLO));
  else return Promise.resolve();
  return executaCaso();
}

// a link pasted into the open page
window.addEventListener('hashchange', () => { segueEndereco(false); });
segueEndereco(true).then(pronto);

function pronto() {
  requestAnimationFrame(() => { medidas.pronto = performance.now(); });
}
