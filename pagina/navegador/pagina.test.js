// The built page in headless Chromium, opened from disk: every reference
// case through the script interface, byte for byte with its command lines;
// then the page as a person uses it (the form and the editor, a run, the
// plot's eight curves, the listing downloaded, a refused input's report and
// record, a blank case name asked for, a slider, links, the studies' tabs),
// screenshots at a desktop's and a phone's width, and the load and run
// figures.
//
//   VELTRASOND_PAGINA=build-web/veltrasond.html VELTRASOND_CASOS=tests/cases \
//   VELTRASOND_EXEMPLOS=examples VELTRASOND_CAPTURAS=build-web/capturas node --test navegador/

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync, mkdirSync, mkdtempSync, existsSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const PAGINA = resolve(process.env.VELTRASOND_PAGINA ?? '../build-web/veltrasond.html');
const CASOS = resolve(process.env.VELTRASOND_CASOS ?? '../tests/cases');
const CAPTURAS = resolve(process.env.VELTRASOND_CAPTURAS ?? '../build-web/capturas');
const EXEMPLOS = resolve(process.env.VELTRASOND_EXEMPLOS ?? '../examples');
const URL_PAGINA = pathToFileURL(PAGINA).href;

/** @type {import('puppeteer-core').Browser} */
let navegador;
const perfil = mkdtempSync(join(tmpdir(), 'veltrasond-chromium-'));
const baixados = mkdtempSync(join(tmpdir(), 'veltrasond-baixados-'));
/** @type {Record<string, string>} */
const figuras = {};

before(async () => {
  navegador = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: perfil,
    args: [
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
    ],
  });
});

after(async () => {
  await navegador?.close();
  rmSync(perfil, { recursive: true, force: true });
  rmSync(baixados, { recursive: true, force: true });
  for (const [k, v] of Object.entries(figuras)) console.log(`# figure: ${k}: ${v}`);
});

/**
 * A page opened from disk, with the network off and downloads kept.
 * @param {string} [fragmento]
 * @param {{width: number, height: number, isMobile?: boolean}} [janela]
 */
async function abre(fragmento = '', janela = { width: 1280, height: 900 }) {
  const p = await navegador.newPage();
  await p.setViewport(janela);
  /** @type {string[]} */
  const erros = [];
  p.on('pageerror', (e) => erros.push(String(e)));
  p.on('console', (m) => { if (m.type() === 'error') erros.push(m.text()); });
  const cdp = await p.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: baixados });
  await p.goto(URL_PAGINA + fragmento);
  // the page runs its case as it opens
  await esperaExecucao(p, 0);
  return { p, erros };
}

/**
 * Closes a page that must have logged no error.
 * @param {{p: import('puppeteer-core').Page, erros: string[]}} aberta
 */
async function fecha({ p, erros }) {
  assert.deepEqual(erros, []);
  await p.close();
}

/**
 * Waits for the page's run in progress, if any, to end.
 * @param {import('puppeteer-core').Page} p
 * @param {number} desde the number of runs ended before
 */
async function esperaExecucao(p, desde) {
  await p.waitForFunction((n) => /** @type {any} */ (window).veltrasond?.medidas?.execucoes > n, { timeout: 120000 }, desde);
}

/** @param {import('puppeteer-core').Page} p */
const execucoes = (p) => p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas.execucoes);

/**
 * Types a value into a field of the form, as a person replaces it.
 * @param {import('puppeteer-core').Page} p
 * @param {string} campo
 * @param {string} valor
 */
async function digita(p, campo, valor) {
  await p.click('#campo-' + campo, { count: 3 });
  await p.keyboard.type(valor);
  await esperaRepouso(p);
}

/**
 * Waits for the run an edited field asks for (or its refusal): the page
 * at rest, no run going or waiting.
 * @param {import('puppeteer-core').Page} p
 */
async function esperaRepouso(p) {
  await p.waitForFunction(() => /** @type {any} */ (window).veltrasond.emRepouso(), { timeout: 120000 });
}

/**
 * Clicks Run and waits for the run to be shown.
 * @param {import('puppeteer-core').Page} p
 * @param {() => Promise<void>} [durante] done while the run goes
 */
async function executaNaPagina(p, durante) {
  const n = await execucoes(p);
  await p.click('#executar');
  await durante?.();
  await esperaExecucao(p, n);
}

/**
 * Restores the example, which runs it, and waits for that run.
 * @param {import('puppeteer-core').Page} p
 */
async function restaura(p) {
  const n = await execucoes(p);
  await p.focus('#restaurar');
  await p.keyboard.press('Enter');
  await esperaExecucao(p, n);
}

/**
 * Replaces a field's text from the keyboard: focus, select all, type.
 * @param {import('puppeteer-core').Page} p
 * @param {string} campo
 * @param {string} valor
 */
async function teclaNoCampo(p, campo, valor) {
  await p.focus('#campo-' + campo);
  await p.keyboard.down('Control');
  await p.keyboard.press('a');
  await p.keyboard.up('Control');
  if (valor === '') await p.keyboard.press('Backspace');
  else await p.keyboard.type(valor);
  await esperaRepouso(p);
}

/** The window sizes and languages the page is tried in as a student uses it. */
const JANELAS = /** @type {const} */ ([
  { idioma: 'pt', janela: { width: 1366, height: 768 } },
  { idioma: 'en', janela: { width: 390, height: 844, isMobile: true } },
]);

// ---- the script interface over every reference case ---------------------------

/**
 * Every file under a folder, by relative name (Latin-1 names as one
 * character a byte), folders as 'name/' with null.
 * @param {string | Buffer} pasta
 * @param {string} prefixo
 * @param {Record<string, string | null>} saida names to base64
 */
function lePasta(pasta, prefixo = '', saida = {}) {
  // names are bytes: the folder's path is kept as a Buffer all along
  const base = typeof pasta === 'string' ? Buffer.from(pasta) : pasta;
  for (const b of readdirSync(base, { encoding: 'buffer' })) {
    const nome = b.toString('latin1');
    const caminho = Buffer.concat([base, Buffer.from('/'), b]);
    if (statSync(caminho).isDirectory()) {
      saida[prefixo + nome + '/'] = null;
      lePasta(caminho, prefixo + nome + '/', saida);
    } else saida[prefixo + nome] = readFileSync(caminho).toString('base64');
  }
  return saida;
}

/**
 * The words of a command line as /bin/sh splits it: blanks between words,
 * single quotes, and '\'' inside them.
 * @param {string} linha
 */
function palavras(linha) {
  /** @type {string[]} */
  const r = [];
  let atual = null;
  for (let i = 0; i < linha.length; i++) {
    const c = linha[i];
    if (c === "'") {
      const fim = linha.indexOf("'", i + 1);
      atual = (atual ?? '') + linha.slice(i + 1, fim);
      i = fim;
    } else if (c === '\\' && i + 1 < linha.length) {
      atual = (atual ?? '') + linha[++i];
    } else if (c === ' ' || c === '\t') {
      if (atual !== null) r.push(atual);
      atual = null;
    } else atual = (atual ?? '') + c;
  }
  if (atual !== null) r.push(atual);
  return r;
}

test('every reference case through window.veltrasond.executa, byte for byte, with its command lines', async () => {
  const { p, erros } = await abre();
  const casos = readdirSync(CASOS).filter((c) => existsSync(join(CASOS, c, 'case.json'))).sort();
  assert.ok(casos.length > 0, 'no reference cases in ' + CASOS);
  /** @type {string[]} */
  const falhas = [];
  for (const caso of casos) {
    const dir = join(CASOS, caso);
    const c = JSON.parse(readFileSync(join(dir, 'case.json'), 'utf8'));
    const antes = existsSync(join(dir, 'before')) ? lePasta(join(dir, 'before')) : {};
    for (const d of c.dirs ?? []) antes[d.replace(/\/?$/, '/')] = null;
    const depois = existsSync(join(dir, 'after')) ? lePasta(join(dir, 'after')) : {};
    for (const d of c.dirs ?? []) depois[d.replace(/\/?$/, '/')] = null;
    const opcoes = { agora: c.now, ...(c.arg !== undefined ? { argumento: c.arg } : {}) };
    const r = await p.evaluate(async (antes, opcoes) => {
      /** @type {Record<string, Uint8Array | null>} */
      const arquivos = {};
      for (const [n, b] of Object.entries(antes)) arquivos[n] = b === null ? null : Uint8Array.from(atob(b), (x) => x.charCodeAt(0));
      const r = await /** @type {any} */ (window).veltrasond.executa(arquivos, opcoes);
      /** @type {Record<string, string | null>} */
      const saida = {};
      for (const [n, b] of Object.entries(r.arquivos)) {
        let s = '';
        if (b !== null) for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode(...b.subarray(i, i + 0x8000));
        saida[n] = b === null ? null : btoa(s);
      }
      return { status: r.status, erro: r.erro, comandos: r.comandos, arquivos: saida };
    }, antes, opcoes);
    const problemas = [];
    if (r.status !== c.exit) problemas.push(`status ${r.status}, not ${c.exit}`);
    const nomes = (/** @type {object} */ o) => Object.keys(o).sort().join(' | ');
    if (nomes(r.arquivos) !== nomes(depois)) problemas.push(`files [${nomes(r.arquivos)}], not [${nomes(depois)}]`);
    for (const [n, b] of Object.entries(depois)) if (n in r.arquivos && r.arquivos[n] !== b) problemas.push(`${n} differs`);
    const comandos = JSON.stringify(r.comandos.map(palavras));
    if (comandos !== JSON.stringify(c.commands)) problemas.push(`commands ${comandos}, not ${JSON.stringify(c.commands)}`);
    if (c.stderr_starts_with !== undefined && !r.erro.startsWith(c.stderr_starts_with)) problemas.push(`report ${JSON.stringify(r.erro)}`);
    if (c.exit === 0 && r.erro !== '') problemas.push(`report after a good run: ${JSON.stringify(r.erro)}`);
    if (problemas.length) falhas.push(`${caso}: ${problemas.join('; ')}`);
  }
  assert.deepEqual(falhas, []);
  await fecha({ p, erros });
});

// ---- the page as a person uses it ------------------------------------------------

test('edit the input, run, see the plot of eight curves, download the listing as the reference has it', async () => {
  const inicio = Date.now();
  const { p, erros } = await abre();
  figuras['time to interactive from file:// (the example run and its plot included)'] = `${(Date.now() - inicio)} ms wall, ${(await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas.pronto)).toFixed(0)} ms after navigation start`;
  figuras['the example run (worker round trip, files included)'] = `${(await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas.execucao)).toFixed(1)} ms`;
  // one legend, the page's: x and the eight curves of T.gnu, each named once
  const legenda = await p.$$eval('#grafico .curvas .nome', (els) => els.map((e) => e.textContent));
  assert.equal(await p.$('#grafico .u-legend'), null);
  assert.deepEqual(legenda, ['x', 'Analítico', 'UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick']);
  assert.equal(await p.$eval('#grafico .grafico-titulo', (e) => e.textContent), 'Caso de teste (' + new Date().getDate() + '/' + (new Date().getMonth() + 1) + '/' + new Date().getFullYear() + ')');
  // the form follows the text and the text the form
  await digita(p, 'N', '40');
  const texto = await p.$eval('#texto', (e) => /** @type {HTMLTextAreaElement} */ (e).value);
  assert.match(texto.split('\n')[1], /^40 {16}número de volumes de controle$/);
  assert.match(await p.$eval('#pe-malha', (e) => e.textContent ?? ''), /0\.025/);
  await digita(p, 'N', '10');
  // the run with the reference's clock gives the reference's listing
  await p.evaluate(() => { /** @type {any} */ (window).veltrasond.agora = '2003-08-08 09:05:03'; });
  await executaNaPagina(p);
  const ref = join(CASOS, '900-exemplo', 'after');
  assert.equal(await p.$eval('#listagem', (e) => e.textContent), readFileSync(join(ref, 'teste1'), 'latin1').replace(/\r\n/g, '\n'));
  await p.click('button.baixar[data-arquivo="teste1"]');
  await p.click('button.baixar[data-arquivo="T.gnu"]');
  const arquivo = join(baixados, 'teste1');
  for (let k = 0; k < 100 && !(existsSync(arquivo) && existsSync(join(baixados, 'T.gnu'))); k++) await new Promise((r) => setTimeout(r, 100));
  assert.ok(readFileSync(arquivo).equals(readFileSync(join(ref, 'teste1'))), 'the downloaded listing is the reference\'s');
  // the page's T.gnu is the example's first twelve lines with the run's tail
  const linhas = (/** @type {string} */ f) => readFileSync(f, 'latin1').split('\r\n');
  const tgnu = [...linhas(join(EXEMPLOS, 'T.gnu')).slice(0, 12), ...linhas(join(ref, 'T.gnu')).slice(12)].join('\r\n');
  assert.equal(readFileSync(join(baixados, 'T.gnu'), 'latin1'), tgnu, 'the downloaded T.gnu');
  // the plot saved as a picture: a PNG with the title band and the legend under the canvas
  await p.click('#grafico .grafico-controles button[data-t="grafico.png"]');
  const png = join(baixados, 'T.png');
  for (let k = 0; k < 100 && !existsSync(png); k++) await new Promise((r) => setTimeout(r, 100));
  const imagem = readFileSync(png);
  assert.equal(imagem.subarray(1, 4).toString(), 'PNG');
  const [largura, altura] = [imagem.readUInt32BE(16), imagem.readUInt32BE(20)];
  const canvas = await p.$eval('#grafico canvas', (c) => [/** @type {HTMLCanvasElement} */ (c).width, /** @type {HTMLCanvasElement} */ (c).height]);
  assert.deepEqual([largura, altura], [canvas[0], canvas[1] + 64]);
  mkdirSync(CAPTURAS, { recursive: true });
  // a screen at a time: headless Chromium leaves a scrolled box blank in a whole-page picture
  await p.evaluate(() => window.scrollTo(0, 0));
  await p.screenshot({ path: join(CAPTURAS, 'desktop.png') });
  await p.$eval('#titulo-listagem', (e) => e.scrollIntoView());
  await p.screenshot({ path: join(CAPTURAS, 'desktop-listagem.png') });
  // N = 10^5 through the form and the button
  await p.evaluate(() => { /** @type {any} */ (window).veltrasond.agora = undefined; });
  await digita(p, 'N', '100000');
  await executaNaPagina(p);
  figuras['N = 10^5 (run, files back, plot drawn)'] = `${(await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas.execucao)).toFixed(0)} ms`;
  assert.match(await p.$eval('#listagem', (e) => e.textContent ?? ''), /linhas omitidas aqui/);
  await fecha({ p, erros });
});

test('a refused input: the program\'s report and hint beside the input, the record marked in the editor', async () => {
  const { p, erros } = await abre();
  const casos = [
    // [record to change, its new text, the report's start, the record marked]
    [1, '2', 'run-time error: reading N: veltrasond.ent, record 2: N = 2 is below 3', 2],
    [2, '0', 'run-time error: floating-point invalid operation while deriving', 3],
    [1, '1.0', 'run-time error: reading N: veltrasond.ent, record 2: "1.0" is not an integer', 2],
  ];
  for (const [linha, valor, relatorio, marcado] of casos) {
    await restaura(p);
    await p.evaluate((linha, valor) => {
      const e = /** @type {HTMLTextAreaElement} */ (document.getElementById('texto'));
      const ls = e.value.split('\n');
      ls[/** @type {number} */ (linha)] = valor + '   ' + ls[/** @type {number} */ (linha)].replace(/^\S+\s*/, '');
      e.value = ls.join('\n');
      e.dispatchEvent(new Event('input'));
    }, linha, valor);
    await executaNaPagina(p);
    assert.ok((await p.$eval('#relatorio-texto', (e) => e.textContent ?? '')).startsWith(/** @type {string} */ (relatorio)), String(valor));
    assert.equal(await p.$eval('#relatorio', (e) => /** @type {HTMLElement} */ (e).hidden), false);
    assert.equal(await p.$eval('#texto', (e) => e.getAttribute('data-registro')), String(marcado));
    assert.equal(await p.$eval('#texto-fundo mark', (e) => e.textContent?.split('   ')[0]), valor);
  }
  assert.match(await p.$eval('#relatorio-texto', (e) => e.textContent ?? ''), /\nhint: values read so far: caso = "teste1"/);
  await p.$eval('#titulo-entrada', (e) => e.scrollIntoView());
  await p.screenshot({ path: join(CAPTURAS, 'erro.png') });
  await fecha({ p, erros });
});

test('a run too large for the browser\'s memory ends with the report and the page stays usable; a long run can be cancelled', async () => {
  const { p, erros } = await abre();
  await digita(p, 'N', '1500000000');
  await executaNaPagina(p);
  assert.match(await p.$eval('#relatorio-texto', (e) => e.textContent ?? ''), /^run-time error: .*memory/);
  // cancelled while it runs: the worker is ended, the next run starts a new one
  await digita(p, 'N', '1000000');
  await executaNaPagina(p, async () => {
    await p.waitForFunction(() => !/** @type {HTMLButtonElement} */ (document.getElementById('cancelar')).disabled);
    await p.click('#cancelar');
  });
  assert.match(await p.$eval('#passo', (e) => e.textContent ?? ''), /cancelada/);
  await restaura(p);
  assert.match(await p.$eval('#passo', (e) => e.textContent ?? ''), /status 0/);
  assert.ok(await p.$('button.baixar[data-arquivo="teste1"]'));
  await fecha({ p, erros });
});

test('a run that fails in the worker is that run\'s error, and the next run goes on', async () => {
  const { p, erros } = await abre();
  const [worker] = p.workers();
  // the worker cannot hand over the next run's answer (as when a transfer fails)
  await worker.evaluate(() => {
    const envia = self.postMessage.bind(self);
    let falhou = false;
    /** @type {any} */ (self).postMessage = (/** @type {any} */ m, /** @type {any} */ o) => {
      if (!falhou && m.tipo === 'fim') {
        falhou = true;
        throw new DOMException('An ArrayBuffer is detached and could not be cloned.', 'DataCloneError');
      }
      envia(m, o);
    };
  });
  const r = await p.evaluate(async () => {
    const ent = new TextEncoder().encode('falha\r\n10\r\n1.0\r\n0.25\r\n100\r\n1.0d-10\r\n\'Caso\'\r\n');
    const run = /** @type {any} */ (window).veltrasond.executa({ 'veltrasond.ent': ent });
    return Promise.race([run, new Promise((resolve) => setTimeout(() => resolve('never ended'), 20000))]);
  });
  assert.equal(r.status, 1);
  assert.match(r.erro, /^run-time error: An ArrayBuffer is detached/);
  await executaNaPagina(p);
  assert.match(await p.$eval('#passo', (e) => e.textContent ?? ''), /status 0/);
  assert.ok(await p.$('button.baixar[data-arquivo="teste1"]'));
  await fecha({ p, erros });
});

test('overlapping runs: a slider moved while Run goes waits for it; plot, listing and files are always one run\'s', async () => {
  const { p, erros } = await abre();
  await digita(p, 'N', '200000');
  // every state the page shows, as each change lands
  await p.evaluate(() => {
    const w = /** @type {any} */ (window);
    w.estados = [];
    const vista = (/** @type {string} */ id) => {
      const e = /** @type {HTMLElement} */ (document.getElementById(id));
      return e.classList.contains('antiga') ? 'antiga' : e.dataset.execucao ?? '';
    };
    const anota = () => w.estados.push({
      cancelar: /** @type {HTMLButtonElement} */ (document.getElementById('cancelar')).disabled,
      caso: ['n\\S+ de volumes de controle', 'coeficiente alfa'].map((r) => new RegExp('(\\S+) += ' + r).exec(document.getElementById('listagem')?.textContent ?? '')?.[1]).join(' '),
      vistas: [vista('grafico'), vista('listagem'), vista('arquivos')],
    });
    new MutationObserver(anota).observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
  });
  const n = await execucoes(p);
  // the run shown before the click (the typed field's, of the same case)
  const antes = await p.$eval('#grafico', (e) => /** @type {HTMLElement} */ (e).dataset.execucao);
  await p.click('#executar');
  await p.focus('#vivo-alfa');
  await p.keyboard.press('ArrowRight');
  await p.waitForFunction(() => /espera/.test(document.getElementById('passo')?.textContent ?? ''));
  await esperaExecucao(p, n + 1);
  await p.waitForFunction(() => /** @type {HTMLButtonElement} */ (document.getElementById('cancelar')).disabled
    && !document.getElementById('listagem')?.classList.contains('antiga'), { timeout: 120000 });
  /** @type {{cancelar: boolean, caso: string, vistas: string[]}[]} */
  const estados = await p.evaluate(() => /** @type {any} */ (window).estados);
  // the Run's case is shown while the slider's waits (Cancel still on), then the slider's
  const casos = estados.map((e) => e.caso).filter((a, k, v) => a !== v[k - 1]);
  const [a, b] = ['200000 2.5000000000000000000E-01', '200000 2.6000000000000000000E-01'];
  assert.deepEqual(casos.slice(-2), [a, b]);
  // from the click's run on (a view drawn at rest may come before it) until
  // a run other than the one shown before the click is on the plot
  const primeiro = estados.findIndex((e) => !e.cancelar);
  const segundo = estados.findIndex((e, k) => k > primeiro && e.vistas[0] !== antes && e.vistas[0] !== 'antiga');
  assert.ok(primeiro >= 0 && segundo > primeiro);
  assert.ok(estados.slice(primeiro, segundo).every((e) => !e.cancelar), 'Cancel on until the second run is shown');
  for (const e of estados) {
    const feitas = new Set(e.vistas.filter((v) => v !== 'antiga'));
    assert.ok(feitas.size <= 1, 'plot, listing and files of one run: ' + JSON.stringify(e));
  }
  const fim = estados[estados.length - 1];
  assert.equal(new Set(fim.vistas).size, 1, JSON.stringify(fim));
  assert.equal(fim.caso, b);
  await fecha({ p, erros });
});

for (const { idioma, janela } of JANELAS) {
  test(`the form writes only its own value; a comma or an empty field is marked and runs nothing; an old result is marked (${idioma}, ${janela.width}×${janela.height})`, async () => {
    const { p, erros } = await abre('', janela);
    await p.click('#idioma-' + idioma);
    const texto = () => p.$eval('#texto', (e) => /** @type {HTMLTextAreaElement} */ (e).value.split('\n'));
    const marca = (/** @type {string} */ c) => p.$eval(`#campo-${c}-marca`, (e) => /** @type {HTMLElement} */ (e).hidden ? '' : e.textContent);
    const vazio = idioma === 'pt' ? 'Campo vazio: escreva um valor (nada é executado até lá).' : 'Empty: type a value (nothing runs until then).';
    // [field, typed, its record after, the mark beside the field]
    const casos = [
      ['alfa', '0,5', 3, '0,5               coeficiente alfa do esquema Alfa', 'write 0.5, not 0,5: a comma ends the value'],
      ['alfa', '0.5', 3, '0.5               coeficiente alfa do esquema Alfa', ''],
      ['tol', '0,001', 5, '0,001             tolerância das iterações', 'write 0.001, not 0,001: a comma ends the value'],
      ['tol', '1.0d-10', 5, '1.0d-10           tolerância das iterações', ''],
      ['N', '', 1, '10                número de volumes de controle', vazio],
      ['N', '12', 1, '12                número de volumes de controle', ''],
      ['Pe', '1 5', 2, '1 5               número de Peclet', idioma === 'pt' ? 'O programa lê 1 aqui.' : 'The program reads 1 here.'],
      ['Pe', '1.0', 2, '1.0               número de Peclet', ''],
    ];
    for (const [campo, valor, registro, depois, esperada] of casos) {
      const antes = await texto();
      await teclaNoCampo(p, String(campo), String(valor));
      const agora = await texto();
      assert.equal(agora[Number(registro)], depois, `${campo} = ${valor}`);
      assert.deepEqual(agora.filter((_, k) => k !== registro), antes.filter((_, k) => k !== registro), `${campo} = ${valor}: nothing else changed`);
      assert.equal(await marca(String(campo)), esperada, `${campo} = ${valor}`);
      if (esperada) {
        // Run (Ctrl+Enter in the editor) runs nothing while a field is marked
        const n = await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas.movimentos + ':' + document.getElementById('grafico')?.dataset.execucao);
        await p.focus('#texto');
        await p.keyboard.down('Control');
        await p.keyboard.press('Enter');
        await p.keyboard.up('Control');
        assert.match(await p.$eval('#passo', (e) => e.textContent ?? ''), idioma === 'pt' ? /Corrija os campos marcados/ : /Correct the marked fields/);
        assert.equal(await p.evaluate(() => document.activeElement?.id), 'campo-' + campo);
        assert.equal(await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas.movimentos + ':' + document.getElementById('grafico')?.dataset.execucao), n);
      }
    }
    await teclaNoCampo(p, 'N', '10');
    await teclaNoCampo(p, 'alfa', '0.25');
    const aviso = () => p.$eval('#resultado-aviso', (e) => /** @type {HTMLElement} */ (e).hidden ? '' : e.textContent ?? '');
    const antigas = () => p.$$eval('#grafico, #listagem, #arquivos', (els) => els.map((e) => e.classList.contains('antiga')));
    // an edited field runs its case as a slider does
    assert.deepEqual(await antigas(), [false, false, false]);
    const vista = () => p.$eval('#grafico', (e) => /** @type {HTMLElement} */ (e).dataset.execucao);
    const antes = await vista();
    await teclaNoCampo(p, 'Pe', '50');
    assert.deepEqual(await antigas(), [false, false, false]);
    assert.notEqual(await vista(), antes);
    // an edit of the text not yet run marks the plot, the listing and the files at once
    await p.focus('#texto');
    await p.keyboard.down('Control');
    await p.keyboard.press('End');
    await p.keyboard.up('Control');
    await p.keyboard.type(' ');
    assert.deepEqual(await antigas(), [true, true, true]);
    assert.match(await aviso(), idioma === 'pt' ? /O texto mudou/ : /The text changed/);
    await executaNaPagina(p);
    assert.deepEqual(await antigas(), [false, false, false]);
    assert.equal(await aviso(), '');
    // a failed run: its report and files, the plot marked as an earlier run's
    await teclaNoCampo(p, 'Pe', '-30');
    await executaNaPagina(p);
    assert.match(await p.$eval('#relatorio-texto', (e) => e.textContent ?? ''), /^run-time error: floating-point invalid operation/);
    assert.deepEqual(await antigas(), [true, false, false]);
    assert.match(await aviso(), idioma === 'pt' ? /terminou com erro/ : /ended with an error/);
    await p.$eval('#titulo-entrada', (e) => e.scrollIntoView());
    await p.screenshot({ path: join(CAPTURAS, `antigo-${idioma}-${janela.width}.png`) });
    // restoring the example runs it
    await restaura(p);
    assert.deepEqual(await antigas(), [false, false, false]);
    assert.match(await p.$eval('#passo', (e) => e.textContent ?? ''), /status 0/);
    await fecha({ p, erros });
  });
}

for (const { idioma, janela } of JANELAS) {
  test(`the form's view is the program's reading: an unclosed quote, a text that ends early (${idioma}, ${janela.width}×${janela.height})`, async () => {
    const { p, erros } = await abre('', janela);
    await p.click('#idioma-' + idioma);
    const pt = idioma === 'pt';
    // [the text, the field marked and its mark, or the report's start and the note beside it]
    const casos = [
      ["'teste1 no\n10\n1.0\n0.25\n100\n1e-10\n'Caso'\n", 'caso', pt ? /registro 1 não é fechada/ : /record 1 is not closed/, null, null],
      ["teste1\n10\n1.0\n0.25\n100\n1e-10\n'Caso de teste\n", 'titulo', pt ? /registro 7 não é fechada/ : /record 7 is not closed/, null, null],
      ['teste1\n10\n1.0\n0.25\n100', null, null, 'run-time error: reading tol: veltrasond.ent, record 5: end of file',
        pt ? 'O texto termina antes do registro de tol: acrescente-o (um valor por registro).' : 'The text ends before the record of tol: add it (one value a record).'],
    ];
    for (const [texto, campo, marca, relatorio, nota] of casos) {
      await p.$eval('#texto', (e, v) => {
        const t = /** @type {HTMLTextAreaElement} */ (e);
        t.value = /** @type {string} */ (v);
        t.dispatchEvent(new Event('input', { bubbles: true }));
      }, texto);
      const n = await execucoes(p);
      await p.focus('#texto');
      await p.keyboard.down('Control');
      await p.keyboard.press('Enter');
      await p.keyboard.up('Control');
      await esperaExecucao(p, n);
      if (campo) {
        assert.match(await p.$eval(`#campo-${campo}-marca`, (e) => e.textContent ?? ''), /** @type {RegExp} */ (marca));
        assert.match(await p.$eval('#passo', (e) => e.textContent ?? ''), pt ? /Corrija os campos marcados/ : /Correct the marked fields/);
      } else {
        assert.ok((await p.$eval('#relatorio-texto', (e) => e.textContent ?? '')).startsWith(String(relatorio)));
        assert.equal(await p.$eval('#relatorio-registro', (e) => e.textContent), nota);
        assert.equal(await p.$eval('#texto', (e) => e.getAttribute('data-registro')), null, 'no record of the text is blamed');
      }
    }
    await fecha({ p, erros });
  });
}

for (const { idioma, janela } of JANELAS) {
  test(`a link pasted into the open page is followed; an address too long is refused at once; Copy link says why it made none (${idioma}, ${janela.width}×${janela.height})`, async () => {
    const { p, erros } = await abre('', janela);
    await p.click('#idioma-' + idioma);
    const pt = idioma === 'pt';
    const aviso = () => p.$eval('#aviso-endereco', (e) => /** @type {HTMLElement} */ (e).hidden ? '' : e.textContent ?? '');
    let n = await execucoes(p);
    await p.evaluate(() => { location.hash = '#caso=colado&N=20&Pe=5&alfa=0.1&itmax=50&tol=1e-8&titulo=Colado'; });
    await esperaExecucao(p, n);
    assert.equal(await p.$eval('#campo-N', (e) => /** @type {HTMLInputElement} */ (e).value), '20');
    assert.ok(await p.$('button.baixar[data-arquivo="colado"]'));
    assert.equal(await aviso(), '');
    // 2 MB of address: refused by its length, the notice quoting its start only
    n = await execucoes(p);
    await p.evaluate(() => { location.hash = '#caso=' + 'x'.repeat(2_000_000); });
    await p.waitForFunction(() => !(/** @type {HTMLElement} */ (document.getElementById('aviso-endereco'))).hidden, { timeout: 120000 });
    const refusado = await aviso();
    assert.match(refusado, pt ? /2000005 caracteres/ : /2000005 characters/);
    assert.ok(refusado.length < 300, refusado.length + ' characters in the notice');
    assert.equal(await p.$eval('#campo-caso', (e) => /** @type {HTMLInputElement} */ (e).value), 'colado', 'the case kept');
    assert.equal(await execucoes(p), n, 'nothing run');
    // Copy link with a comma in alfa makes no link and says why
    await teclaNoCampo(p, 'alfa', '0,5');
    await p.focus('#link');
    await p.keyboard.press('Enter');
    assert.equal(await p.$eval('#link-texto', (e) => e.textContent), (pt ? 'Nenhum link foi feito: ' : 'No link was made: ') + 'write 0.5, not 0,5: a comma ends the value');
    await fecha({ p, erros });
  });
}

for (const { idioma, janela } of JANELAS) {
  test(`a scheme that stopped at itmax is marked in the legend and the status with the listing's numbers (${idioma}, ${janela.width}×${janela.height})`, async () => {
    const { p, erros } = await abre('', janela);
    await p.click('#idioma-' + idioma);
    const pt = idioma === 'pt';
    const legenda = () => p.$$eval('#grafico .curvas .nome', (els) => els.map((e) => e.textContent));
    const marcas = () => p.$$eval('#grafico .marca-curva', (els) => els.map((e) => e.textContent));
    assert.deepEqual(await marcas(), ['', '', '', '', '', '', '', '']);
    await teclaNoCampo(p, 'Pe', '50');
    await p.keyboard.press('Tab');
    await p.focus('#executar');
    const n = await execucoes(p);
    await p.keyboard.press('Enter');
    await esperaExecucao(p, n);
    assert.deepEqual(await legenda(), ['x', pt ? 'Analítico' : 'Analytic', 'UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick']);
    assert.deepEqual(await marcas(), ['', '', '', '', '', pt ? ' ⚠ não convergiu: 101 iterações, variação final de T(N) 1.31E-01' : ' ⚠ did not converge: 101 iterations, final change of T(N) 1.31E-01', '', '']);
    assert.match(await p.$eval('#passo', (e) => e.textContent ?? ''), pt ? /TVD parou em itmax = 100 sem convergir \(variação final de T\(N\) 1\.31E-01\)/ : /TVD stopped at itmax = 100 without converging \(final change of T\(N\) 1\.31E-01\)/);
    await p.$eval('#titulo-grafico', (e) => e.scrollIntoView());
    await p.screenshot({ path: join(CAPTURAS, `nao-convergiu-${idioma}-${janela.width}.png`) });
    await restaura(p);
    assert.deepEqual(await marcas(), ['', '', '', '', '', '', '', '']);
    await fecha({ p, erros });
  });
}

for (const { idioma, janela } of JANELAS) {
  test(`one queue for the case and the studies: a study says what runs and can be cancelled; Ctrl+Enter five times runs twice (${idioma}, ${janela.width}×${janela.height})`, async () => {
    const { p, erros } = await abre('', janela);
    await p.click('#idioma-' + idioma);
    const pt = idioma === 'pt';
    const texto = (/** @type {string} */ id) => p.$eval(id, (e) => e.textContent ?? '');
    const desligado = (/** @type {string} */ id) => p.$eval(id, (e) => /** @type {HTMLButtonElement} */ (e).disabled);
    await teclaNoCampo(p, 'N', '40000');
    // the study runs; the case tab's slider waits for it, and says so
    await p.focus('#aba-convergencia');
    await p.keyboard.press('Enter');
    await p.focus('#convergencia-executar');
    await p.keyboard.press('Enter');
    assert.equal(await texto('#convergencia-passo'), pt ? 'Resolvendo os esquemas escolhidos em cada malha do estudo…' : 'Solving the chosen schemes on each of the study\'s meshes…');
    assert.equal(await desligado('#convergencia-cancelar'), false);
    await p.$eval('#vivo-alfa', (e) => { const s = /** @type {HTMLInputElement} */ (e); s.value = '0.3'; s.dispatchEvent(new Event('change')); });
    assert.match(await texto('#passo'), pt ? /espera o estudo em curso/ : /waits for the study in progress/);
    await p.focus('#convergencia-cancelar');
    await p.keyboard.press('Enter');
    await p.waitForFunction(() => /** @type {HTMLButtonElement} */ (document.getElementById('convergencia-cancelar')).disabled);
    assert.equal(await texto('#convergencia-passo'), pt ? 'Execução cancelada.' : 'Run cancelled.');
    // five Ctrl+Enter during a long run: the first runs, the last waits, the three between are superseded
    await p.focus('#aba-caso');
    await p.keyboard.press('Enter');
    await teclaNoCampo(p, 'N', '200000');
    await p.evaluate(() => {
      const w = /** @type {any} */ (window);
      w.mostradas = new Set();
      new MutationObserver(() => w.mostradas.add(document.getElementById('arquivos')?.dataset.execucao)).observe(document.getElementById('arquivos') ?? document.body, { attributes: true, childList: true });
    });
    const n = await execucoes(p);
    await p.focus('#texto');
    for (let k = 0; k < 5; k++) {
      await p.keyboard.down('Control');
      await p.keyboard.press('Enter');
      await p.keyboard.up('Control');
      assert.equal(await desligado('#cancelar'), false, 'Cancel stays on');
    }
    assert.match(await texto('#passo'), pt ? /espera esta terminar/ : /waits for this one to end/);
    await esperaExecucao(p, n + 4);
    await p.waitForFunction(() => /** @type {HTMLButtonElement} */ (document.getElementById('cancelar')).disabled, { timeout: 120000 });
    assert.equal(await p.evaluate(() => /** @type {any} */ (window).mostradas.size), 2);
    await fecha({ p, erros });
  });
}

for (const { idioma, janela } of JANELAS) {
  test(`a failed run with Pe < 0 says the schemes are written for flow along +x (${idioma}, ${janela.width}×${janela.height})`, async () => {
    const { p, erros } = await abre('', janela);
    await p.click('#idioma-' + idioma);
    const frase = () => p.$eval('#relatorio-pe', (e) => /** @type {HTMLElement} */ (e).hidden ? '' : e.textContent ?? '');
    // [Pe, the report's start, whether the sentence shows]
    for (const [pe, relatorio, mostra] of /** @type {const} */ ([
      ['-30', 'run-time error: floating-point invalid operation in the solver', true],
      ['-40', 'run-time error: floating-point invalid operation in the solver', true],
      ['-80', '', false],
      ['0', 'run-time error: floating-point invalid operation while deriving', false],
    ])) {
      await teclaNoCampo(p, 'Pe', pe);
      await p.focus('#executar');
      const n = await execucoes(p);
      await p.keyboard.press('Enter');
      await esperaExecucao(p, n);
      assert.ok((await p.$eval('#relatorio-texto', (e) => e.textContent ?? '')).startsWith(relatorio), pe);
      assert.match(await frase(), mostra ? (idioma === 'pt' ? /escritos para escoamento no sentido de \+x/ : /written for flow along \+x/) : /^$/, pe);
    }
    await fecha({ p, erros });
  });
}

for (const { idioma, janela } of JANELAS) {
  test(`the language reaches the window title, the plots' names and the numbers; the study's status follows a switch (${idioma}, ${janela.width}×${janela.height})`, async () => {
    const { p, erros } = await abre('', janela);
    const outro = idioma === 'pt' ? 'en' : 'pt';
    // the study run in the other language, then the switch
    await p.click('#idioma-' + outro);
    await p.focus('#aba-convergencia');
    await p.keyboard.press('Enter');
    await p.focus('#convergencia-executar');
    await p.keyboard.press('Enter');
    await p.waitForSelector('#convergencia-arquivos button.baixar', { timeout: 120000 });
    await p.click('#idioma-' + idioma);
    const pt = idioma === 'pt';
    // [what, its text in Portuguese, in English]
    const casos = [
      ['document.title', () => p.evaluate(() => document.title), 'VELTRASOND (Advecção-Difusão Unidimensional Permanente)', 'VELTRASOND (steady one-dimensional advection–diffusion)'],
      ['the analytic curve', () => p.$eval('#grafico .curvas .curva .nome', (e) => e.textContent), 'Analítico', 'Analytic'],
      ['the convergence plot\'s x and guides', () => p.$$eval('#convergencia-grafico .curvas .nome', (els) => [els[0], ...els.slice(-2)].map((e) => e.textContent).join(', ')), 'N (volumes de controle), ordem 1, ordem 2', 'N (control volumes), order 1, order 2'],
      ['the study\'s status', () => p.$eval('#convergencia-passo', (e) => (e.textContent ?? '').replace(/\d+ ms/, 'T ms')), 'Execução concluída em T ms (status 0).', 'Run finished in T ms (status 0).'],
      ['a listing\'s size', () => p.$eval('#arquivos .tamanho', (e) => (e.textContent ?? '').replace(/\d/g, '9')), ' 9.999 bytes', ' 9,999 bytes'],
    ];
    for (const [oque, le, emPt, emEn] of casos) assert.equal(await /** @type {() => Promise<string>} */ (le)(), pt ? emPt : emEn, String(oque));
    await fecha({ p, erros });
  });
}

for (const { idioma, janela } of JANELAS) {
  test(`the sliders read as their values, and N's keys step through the whole numbers shown (${idioma}, ${janela.width}×${janela.height})`, async () => {
    const { p, erros } = await abre('', janela);
    await p.click('#idioma-' + idioma);
    const texto = (/** @type {string} */ id) => p.$eval(id, (e) => e.getAttribute('aria-valuetext'));
    await teclaNoCampo(p, 'Pe', '50');
    assert.deepEqual([await texto('#vivo-Pe'), await texto('#vivo-N'), await texto('#vivo-alfa')], ['Pe = 50', 'N = 10', 'alfa = 0.25']);
    await p.focus('#vivo-N');
    for (const [tecla, n] of [['ArrowRight', '11'], ['ArrowRight', '12'], ['ArrowUp', '13'], ['ArrowLeft', '12']]) {
      const m = await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas.movimentos);
      await p.keyboard.press(tecla);
      await p.waitForFunction((m) => /** @type {any} */ (window).veltrasond.medidas.movimentos > m, {}, m);
      assert.equal(await p.$eval('#campo-N', (e) => /** @type {HTMLInputElement} */ (e).value), n, tecla);
      assert.equal(await texto('#vivo-N'), 'N = ' + n);
    }
    await fecha({ p, erros });
  });
}

for (const { idioma, janela } of JANELAS) {
  test(`the plots: a null title shows blank, the convergence guides are told apart, the analytic curve drawn from its formula (${idioma}, ${janela.width}×${janela.height})`, async () => {
    const { p, erros } = await abre('', janela);
    await p.click('#idioma-' + idioma);
    await p.$eval('#texto', (e) => {
      const t = /** @type {HTMLTextAreaElement} */ (e);
      t.value = t.value.replace(/\n'Caso de teste'[^\n]*/, '\n,                 título nulo');
      t.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await p.evaluate(() => { /** @type {any} */ (window).veltrasond.agora = '2003-08-08 09:05:03'; });
    await teclaNoCampo(p, 'Pe', '50');
    await p.focus('#executar');
    const n = await execucoes(p);
    await p.keyboard.press('Enter');
    await esperaExecucao(p, n);
    assert.equal(await p.$eval('#grafico .grafico-titulo', (e) => e.textContent?.trim()), '(8/8/2003)');
    await p.$eval('#titulo-grafico', (e) => e.scrollIntoView());
    await p.screenshot({ path: join(CAPTURAS, `grafico-${idioma}-${janela.width}.png`) });
    await p.focus('#aba-convergencia');
    await p.keyboard.press('Enter');
    await p.focus('#convergencia-executar');
    await p.keyboard.press('Enter');
    await p.waitForSelector('#convergencia-arquivos button.baixar', { timeout: 120000 });
    // the legend's samples of the two guides are drawn as their dashes: told apart
    const amostras = await p.$$eval('#convergencia-grafico .curvas .amostra', (els) => els.slice(-2).map((e) => /** @type {HTMLCanvasElement} */ (e).toDataURL()));
    assert.notEqual(amostras[0], amostras[1]);
    await p.$eval('#convergencia-grafico', (e) => e.scrollIntoView());
    await p.screenshot({ path: join(CAPTURAS, `convergencia-${idioma}-${janela.width}.png`) });
    await fecha({ p, erros });
  });
}

for (const { idioma, janela } of JANELAS) {
  test(`the sliders, the mesh Peclet line and Run are in view with the plot (${idioma}, ${janela.width}×${janela.height})`, async () => {
    const { p, erros } = await abre('', janela);
    await p.click('#idioma-' + idioma);
    // the plot's heading at the top, and on a wide screen after scrolling the input further
    const rolagens = janela.width >= 1000 ? [0, 100] : [0];
    for (const mais of rolagens) {
      await p.$eval('#titulo-grafico', (e) => e.scrollIntoView());
      await p.evaluate((y) => window.scrollBy(0, y), mais);
      const fora = await p.evaluate(() => ['#grafico canvas', '#vivo-Pe', '#vivo-N', '#vivo-alfa', '#pe-malha', '#executar'].filter((s) => {
        const r = /** @type {Element} */ (document.querySelector(s)).getBoundingClientRect();
        return r.top < 0 || r.bottom > innerHeight || r.height === 0;
      }));
      assert.deepEqual(fora, [], `scrolled ${mais} px past the plot's heading`);
      await p.screenshot({ path: join(CAPTURAS, `vivo-${idioma}-${janela.width}-${mais}.png`) });
    }
    await fecha({ p, erros });
  });
}

test('a blank case name is asked for before the run and names the listing', async () => {
  const { p, erros } = await abre();
  await p.click('#campo-caso', { count: 3 });
  await p.keyboard.press('Backspace');
  assert.match(await p.$eval('#texto', (e) => /** @type {HTMLTextAreaElement} */ (e).value.split('\n')[0]), /^'' /);
  await executaNaPagina(p, async () => {
    await p.waitForSelector('#pede-nome[open]');
    await p.keyboard.type('meu caso');
    await p.keyboard.press('Enter');
  });
  assert.ok(await p.$('button.baixar[data-arquivo="meu caso"]'), 'the listing under the name given');
  assert.equal(await p.$eval('#relatorio', (e) => /** @type {HTMLElement} */ (e).hidden), true);
  await fecha({ p, erros });
});

test('live mode: a slider move runs the case again and redraws (the figures for N = 1000)', async () => {
  const { p, erros } = await abre();
  await digita(p, 'N', '1000');
  /** @type {number[]} */
  const tempos = [];
  /** @type {number[]} */
  const quadros = [];
  await p.focus('#vivo-Pe');
  for (let k = 0; k < 25; k++) {
    const m = await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas.movimentos);
    const pe = await p.$eval('#campo-Pe', (e) => /** @type {HTMLInputElement} */ (e).value);
    const titulo = await p.$eval('#texto', (e) => /** @type {HTMLTextAreaElement} */ (e).value.split('\n')[2]);
    await p.keyboard.press(k % 2 ? 'ArrowLeft' : 'ArrowRight');
    await p.waitForFunction((m) => /** @type {any} */ (window).veltrasond.medidas.movimentos > m, {}, m);
    // the form and the text follow the slider, and the plot shows the new run
    assert.notEqual(await p.$eval('#campo-Pe', (e) => /** @type {HTMLInputElement} */ (e).value), pe);
    assert.notEqual(await p.$eval('#texto', (e) => /** @type {HTMLTextAreaElement} */ (e).value.split('\n')[2]), titulo);
    await new Promise((r) => setTimeout(r, 30));
    const med = await p.evaluate(() => /** @type {any} */ (window).veltrasond.medidas);
    tempos.push(med.movimento);
    quadros.push(med.movimentoQuadro);
  }
  const mediana = (/** @type {number[]} */ v) => [...v].sort((a, b) => a - b)[v.length >> 1];
  figuras['live move at N = 1000, 25 moves: slider event to the plot redrawn'] = `median ${mediana(tempos).toFixed(1)} ms, max ${Math.max(...tempos).toFixed(1)} ms`;
  figuras['live move at N = 1000, 25 moves: slider event to the next frame'] = `median ${mediana(quadros).toFixed(1)} ms, max ${Math.max(...quadros).toFixed(1)} ms`;
  // above N = 1000 a move waits for the slider to be let go
  await digita(p, 'N', '5000');
  const n = await execucoes(p);
  await p.$eval('#vivo-alfa', (e) => { const s = /** @type {HTMLInputElement} */ (e); s.value = '0.1'; s.dispatchEvent(new Event('input')); });
  await new Promise((r) => setTimeout(r, 200));
  assert.equal(await execucoes(p), n, 'no run while the slider moves');
  await p.$eval('#vivo-alfa', (e) => e.dispatchEvent(new Event('change')));
  await esperaExecucao(p, n);
  assert.equal(await p.$eval('#campo-alfa', (e) => /** @type {HTMLInputElement} */ (e).value), '0.1');
  await fecha({ p, erros });
});

test('a slider\'s key: the readout, the form and the plot change together; a slow run shows the move meanwhile; Run right after a key runs the moved value', async () => {
  const { p, erros } = await abre();
  await digita(p, 'Pe', '50');
  // each time the page changes: the readouts and the run the plot shows
  await p.evaluate(() => {
    const w = /** @type {any} */ (window);
    const le = (/** @type {string} */ c) => document.getElementById(`vivo-${c}-valor`)?.textContent;
    w.vistos = [];
    new MutationObserver(() => w.vistos.push({ Pe: le('Pe'), N: le('N'), alfa: le('alfa'), plot: document.getElementById('grafico')?.dataset.execucao }))
      .observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['data-execucao'] });
  });
  const campo = (/** @type {string} */ c) => p.$eval('#campo-' + c, (e) => /** @type {HTMLInputElement} */ (e).value);
  const plot = () => p.$eval('#grafico', (e) => /** @type {HTMLElement} */ (e).dataset.execucao);
  for (const [c, tecla, valor] of [['Pe', 'ArrowRight', '54.76'], ['Pe', 'ArrowLeft', '47.86'], ['alfa', 'ArrowLeft', '0.24'], ['alfa', 'ArrowUp', '0.25'], ['N', 'ArrowRight', '11']]) {
    await p.focus('#vivo-' + c);
    const antes = await plot();
    const m = await p.evaluate(() => { const w = /** @type {any} */ (window); w.vistos = []; return w.veltrasond.medidas.movimentos; });
    await p.keyboard.press(tecla);
    await p.waitForFunction((m) => /** @type {any} */ (window).veltrasond.medidas.movimentos > m, {}, m);
    assert.equal(await campo(c), valor, `${c} ${tecla}`);
    assert.equal(await p.$eval(`#vivo-${c}-valor`, (e) => e.textContent), valor);
    // the new value never showed over the old plot
    const vistos = /** @type {Record<string, string>[]} */ (await p.evaluate(() => /** @type {any} */ (window).vistos));
    assert.deepEqual(vistos.filter((v) => v[c] === valor && v.plot === antes), [], `${c} ${tecla}`);
    assert.ok(vistos.some((v) => v[c] === valor && v.plot !== antes));
  }
  // the program busy with a long run: the move shows after a moment, the plot marked as older until its run
  await p.focus('#vivo-alfa');
  const antes = await plot();
  await p.evaluate(() => {
    const ent = new TextEncoder().encode('longo\r\n300000\r\n50\r\n0.25\r\n100\r\n1.0d-10\r\n\'Caso\'\r\n');
    /** @type {any} */ (window).longo = /** @type {any} */ (window).veltrasond.executa({ 'veltrasond.ent': ent });
  });
  await p.keyboard.press('ArrowRight');
  await p.waitForFunction(() => document.getElementById('vivo-alfa-valor')?.textContent === '0.26', { timeout: 2000 });
  assert.equal(await campo('alfa'), '0.26');
  assert.equal(await plot(), antes, 'the long run still holds the program');
  assert.equal(await p.$eval('#cancelar', (e) => /** @type {HTMLButtonElement} */ (e).disabled), false, 'Cancel while the move runs');
  await p.evaluate(() => /** @type {any} */ (window).longo.then(() => true));
  await esperaRepouso(p);
  assert.notEqual(await plot(), antes);
  // Run pressed right after a key runs the value the key set
  const n = await execucoes(p);
  await p.keyboard.press('ArrowRight');
  await p.click('#executar');
  await esperaRepouso(p);
  assert.ok(await execucoes(p) > n);
  assert.equal(await campo('alfa'), '0.27');
  assert.equal(await p.$eval('#resultado-aviso', (e) => /** @type {HTMLElement} */ (e).hidden), true, 'the result shown is the text\'s');
  await fecha({ p, erros });
});

test('a link reproduces its case; an address without a valid case leaves the example and says why', async () => {
  const v = { caso: 'canal', N: '20', Pe: '-50', alfa: '0.5', itmax: '500', tol: '1e-12', titulo: 'Escoamento contrário' };
  const fragmento = '#' + Object.entries(v).map(([k, x]) => k + '=' + encodeURIComponent(x)).join('&');
  const { p, erros } = await abre(fragmento);
  for (const [k, x] of Object.entries(v)) assert.equal(await p.$eval('#campo-' + k, (e) => /** @type {HTMLInputElement} */ (e).value), x, k);
  assert.ok(await p.$('button.baixar[data-arquivo="canal"]'));
  assert.match(await p.$eval('#pe-malha', (e) => e.textContent ?? ''), /-2\.500.*CDS/);
  await p.$eval('#titulo-grafico', (e) => e.scrollIntoView());
  await p.screenshot({ path: join(CAPTURAS, 'ligacao-grafico.png') });
  await p.close();
  const ruim = await abre('#caso=x&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=t&comando=rm');
  assert.equal(await ruim.p.$eval('#aviso-endereco', (e) => /** @type {HTMLElement} */ (e).hidden), false);
  assert.match(await ruim.p.$eval('#aviso-endereco', (e) => e.textContent ?? ''), /"comando"/);
  assert.equal(await ruim.p.$eval('#campo-caso', (e) => /** @type {HTMLInputElement} */ (e).value), 'teste1');
  assert.deepEqual([...erros, ...ruim.erros], []);
  await ruim.p.close();
});

// The studies' small cases: their input and the golden files of their runs.
const ESTUDOS = resolve(CASOS, '..');

test('the studies\' tabs run on the case in the editor: the table, the plots, the files byte for byte', async () => {
  const { p, erros } = await abre();
  const pequeno = join(ESTUDOS, 'convergencia', 'pequeno');
  // the small case's text in the editor, as a person pastes it
  await p.$eval('#texto', (e, v) => {
    const t = /** @type {HTMLTextAreaElement} */ (e);
    t.value = v;
    t.dispatchEvent(new Event('input', { bubbles: true }));
  }, readFileSync(join(pequeno, 'veltrasond.ent'), 'latin1').replace(/\r\n/g, '\n'));
  await p.evaluate(() => { /** @type {any} */ (window).veltrasond.agora = '2026-12-12 21:05:03'; });
  for (const [estudo, graficos, curvas] of /** @type {const} */ ([
    ['convergencia', ['convergencia-grafico'], 10],
    ['varredura', ['varredura-grafico-erro', 'varredura-grafico-ultrapassagem'], 8],
  ])) {
    await p.click('#aba-' + estudo);
    await p.click('#' + estudo + '-executar');
    await p.waitForSelector(`#${estudo}-arquivos button.baixar[data-arquivo="${estudo}.txt"]`, { timeout: 120000 });
    assert.equal(await p.$eval(`#${estudo}-erro`, (e) => /** @type {HTMLElement} */ (e).hidden), true, estudo);
    for (const g of graficos) {
      const legenda = await p.$$eval(`#${g} .curvas .nome`, (els) => els.map((e) => e.textContent));
      assert.equal(legenda.length, curvas, g);
      assert.ok(await p.$eval(`#${g} .grafico-titulo`, (e) => (e.textContent ?? '').startsWith('Caso pequeno (12/12/2026)')), g);
    }
    await p.click(`#${estudo}-arquivos button.baixar[data-arquivo="${estudo}.txt"]`);
    const arquivo = join(baixados, estudo + '.txt');
    for (let k = 0; k < 100 && !existsSync(arquivo); k++) await new Promise((r) => setTimeout(r, 100));
    const tabela = readFileSync(arquivo);
    assert.equal(await p.$eval(`#${estudo}-tabela`, (e) => e.textContent), tabela.toString('latin1').replace(/\r\n/g, '\n'));
    // the grid-convergence study with the page's six meshes is the small case's golden run
    if (estudo === 'convergencia') assert.ok(tabela.equals(readFileSync(join(pequeno, 'convergencia.txt'))), 'convergencia.txt');
    await p.$eval('#painel-' + estudo, (e) => e.scrollIntoView());
    await p.screenshot({ path: join(CAPTURAS, estudo + '.png') });
  }
  await fecha({ p, erros });
});

test('at a phone\'s width, in English: nothing wider than the screen', async () => {
  const { p, erros } = await abre('', { width: 390, height: 844, isMobile: true });
  await p.click('#idioma-en');
  assert.equal(await p.$eval('#executar', (e) => e.textContent), 'Run');
  assert.equal(await p.$eval('html', (e) => e.lang), 'en');
  assert.ok(await p.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'no sideways scrolling');
  await p.evaluate(() => window.scrollTo(0, 0));
  await p.screenshot({ path: join(CAPTURAS, 'telefone.png') });
  await p.$eval('#titulo-grafico', (e) => e.scrollIntoView());
  await p.screenshot({ path: join(CAPTURAS, 'telefone-grafico.png') });
  await fecha({ p, erros });
});
