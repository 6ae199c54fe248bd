// The page's teaching parts in headless Chromium, opened from disk with the
// network off: an exercise answered wrong (its hint shown) then right, its
// progress kept over a reload, an instructor's link with a hostile question
// shown as text and a bad one refused; the listing's sections named at their
// places with the download unchanged; the printed report one page on A4 and
// Letter, turned into pictures; screenshots at a laptop's and a phone's size.
//
//   VELTRASOND_PAGINA=build-web/veltrasond.html VELTRASOND_CAPTURAS=build-web/capturas node --test navegador/

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, mkdirSync, mkdtempSync, rmSync, existsSync, readdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { pathToFileURL } from 'node:url';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const PAGINA = resolve(process.env.VELTRASOND_PAGINA ?? '../build-web/veltrasond.html');
const CAPTURAS = resolve(process.env.VELTRASOND_CAPTURAS ?? '../build-web/capturas');
const EXEMPLOS = resolve(process.env.VELTRASOND_EXEMPLOS ?? '../examples');
const URL_PAGINA = pathToFileURL(PAGINA).href;

/** @type {import('puppeteer-core').Browser} */
let navegador;
const perfil = mkdtempSync(join(tmpdir(), 'veltrasond-ensino-'));
const baixados = mkdtempSync(join(tmpdir(), 'veltrasond-ensino-baixados-'));

before(async () => {
  mkdirSync(CAPTURAS, { recursive: true });
  navegador = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: perfil,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await navegador?.close();
  rmSync(perfil, { recursive: true, force: true });
  rmSync(baixados, { recursive: true, force: true });
});

/**
 * A page from disk, network off, its first run waited for.
 * @param {string} [fragmento]
 * @param {{width: number, height: number, isMobile?: boolean}} [janela]
 */
async function abre(fragmento = '', janela = { width: 1366, height: 768 }) {
  const p = await navegador.newPage();
  await p.setViewport(janela);
  /** @type {string[]} */
  const erros = [];
  p.on('pageerror', (e) => erros.push(String(e)));
  p.on('dialog', (d) => { erros.push('dialog: ' + d.message()); d.dismiss(); });
  const cdp = await p.createCDPSession();
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: baixados });
  await p.goto(URL_PAGINA + fragmento);
  await p.waitForFunction(() => /** @type {any} */ (window).veltrasond?.medidas?.execucoes > 0, { timeout: 120000 });
  return { p, erros };
}

/**
 * Answers an exercise and waits for the check's verdict.
 * @param {import('puppeteer-core').Page} p
 * @param {string} id the exercise's id, or a selector of its card
 * @param {string} resposta
 */
async function responde(p, id, resposta) {
  const cartao = id.startsWith('[') ? id : `[data-exercicio="${id}"]`;
  await p.$eval(`${cartao} .resposta`, (e, r) => { /** @type {HTMLInputElement} */ (e).value = r; }, resposta);
  await p.click(`${cartao} .conferir`);
  await p.waitForFunction((c) => {
    const s = document.querySelector(c + ' .saida')?.textContent ?? '';
    return s !== '' && !/Conferindo|Checking/.test(s);
  }, { timeout: 120000 }, cartao);
  return p.$eval(cartao, (c) => ({
    saida: c.querySelector('.saida')?.textContent ?? '',
    dica: /** @type {HTMLElement} */ (c.querySelector('.dica')).hidden ? '' : c.querySelector('.dica')?.textContent ?? '',
    feito: !(/** @type {HTMLElement} */ (c.querySelector('.feito')).hidden),
  }));
}

test('an exercise answered wrong shows its hint, then right is marked done, and stays done after a reload', async () => {
  const { p, erros } = await abre();
  await p.click('#aba-exercicios');
  assert.equal(await p.$$eval('.exercicio', (c) => c.length), 7);
  // Pe = 50: CDS has no wiggles from N = 25 (Pe/N = 2), found by runs at N = 3, 4, …
  const errado = await responde(p, 'cds-oscila', '20');
  assert.match(errado.saida, /baixa demais/);
  assert.match(errado.dica, /^Dica: .*\|Pe\/N\| ≤ 2/);
  assert.equal(errado.feito, false);
  const certo = await responde(p, 'cds-oscila', '25');
  assert.equal(certo.saida, 'Certo. O programa dá 25.');
  assert.equal(certo.dica, '');
  assert.equal(certo.feito, true);
  // which scheme is best at Pe = 10, N = 10: a choice, checked by the sweep's run
  await p.select('[data-exercicio="menor-erro"] .resposta', 'UDS');
  await p.click('[data-exercicio="menor-erro"] .conferir');
  await p.waitForFunction(() => /não é esse/.test(document.querySelector('[data-exercicio="menor-erro"] .saida')?.textContent ?? ''), { timeout: 120000 });
  assert.match(await p.$eval('#exercicios-progresso', (e) => e.textContent), /^Feitos: 1 de 7\.$/);
  await p.reload();
  await p.waitForFunction(() => /** @type {any} */ (window).veltrasond?.medidas?.execucoes > 0, { timeout: 120000 });
  assert.equal(await p.$eval('[data-exercicio="cds-oscila"] .feito', (e) => /** @type {HTMLElement} */ (e).hidden), false);
  assert.equal(await p.$eval('[data-exercicio="menor-erro"] .feito', (e) => /** @type {HTMLElement} */ (e).hidden), true);
  assert.match(await p.$eval('#exercicios-progresso', (e) => e.textContent), /^Feitos: 1 de 7\.$/);
  // in English the tab and its texts follow
  await p.click('#idioma-en');
  await p.click('#aba-exercicios');
  assert.match(await p.$eval('#exercicios-progresso', (e) => e.textContent), /^Done: 1 of 7\.$/);
  assert.match(await p.$eval('[data-exercicio="cds-oscila"] .pergunta', (e) => e.textContent), /^At Pe = 50, CDS's solution/);
  await p.evaluate(() => localStorage.clear());
  assert.deepEqual(erros, []);
  await p.close();
});

test('every built-in exercise is checked by its runs: the right answer (the native program\'s figure) is taken', async () => {
  const { p, erros } = await abre();
  await p.click('#idioma-pt');
  await p.click('#aba-exercicios');
  /** @type {[string, string][]} */
  const certas = [
    ['cds-oscila', '25'], ['menor-erro', 'Quick'], ['ordem-uds', '0.99'], ['ordem-cds', '2,00'],
    ['tvd-converge', '1.26'], ['alfa-uds', '0.2279'], ['cds-erro', '1.58'],
  ];
  for (const [id, resposta] of certas) {
    const c = `[data-exercicio="${id}"]`;
    if (id === 'menor-erro') await p.select(`${c} .resposta`, resposta);
    const r = id === 'menor-erro' ? await (async () => {
      await p.click(`${c} .conferir`);
      await p.waitForFunction((s) => /^Certo|^Ainda/.test(document.querySelector(s + ' .saida')?.textContent ?? ''), { timeout: 120000 }, c);
      return { saida: await p.$eval(`${c} .saida`, (e) => e.textContent) };
    })() : await responde(p, id, resposta);
    assert.match(r.saida ?? '', /^Certo\. O programa dá /, id);
  }
  assert.match(await p.$eval('#exercicios-progresso', (e) => e.textContent), /^Feitos: 7 de 7\.$/);
  await p.evaluate(() => localStorage.clear());
  assert.deepEqual(erros, []);
  await p.close();
});

const HOSTIL = '<img src=x onerror=alert(1)><b>negrito</b>';

test('an instructor\'s link: a hostile question shown as text and its case opened; a bad link refused with its reason', async () => {
  const link = '#exercicio&caso=prof&N=10&Pe=50&alfa=0.25&itmax=100&tol=1.0d-10&titulo=Aula&pergunta=' + encodeURIComponent(HOSTIL)
    + '&dica=' + encodeURIComponent('<script>alert(2)</script>') + '&grandeza=erro&esquema=CDS&tolerancia=0.01';
  const { p, erros } = await abre(link);
  const c = '[data-exercicio^="link-"]';
  assert.equal(await p.$eval('#aba-exercicios', (e) => e.getAttribute('aria-selected')), 'true');
  assert.equal(await p.$eval(`${c} .pergunta`, (e) => e.textContent), HOSTIL);
  assert.equal(await p.$$eval(`${c} img, ${c} b, ${c} script`, (x) => x.length), 0);
  // the case in the Case tab is the exercise's
  assert.match(await p.$eval('#texto', (e) => /** @type {HTMLTextAreaElement} */ (e).value), /^prof\s.*\n10\s.*\n50\s/);
  // an empty answer is refused before any run
  assert.match((await responde(p, c, '')).saida, /^Escreva um número/);
  const errado = await responde(p, c, '0,5');
  assert.equal(errado.saida, 'Ainda não: a resposta é baixa demais.');
  assert.equal(errado.dica, 'Dica: <script>alert(2)</script>');
  // CDS's largest error at Pe = 50, N = 10 is 1.58 (the sweep's L-inf)
  assert.equal((await responde(p, c, '1.58')).saida, 'Certo. O programa dá 1,583.');
  await p.screenshot({ path: join(CAPTURAS, 'exercicio-link-1366.png') });
  // the address keeps the exercise, and a reload keeps it in the tab with its progress
  assert.equal(await p.evaluate(() => location.hash), link);
  await p.reload();
  await p.waitForSelector(`${c} .feito:not([hidden])`);
  assert.equal(await p.$eval(`${c} .pergunta`, (e) => e.textContent), HOSTIL);
  // a link with a field outside the fixed list: refused, nothing opened
  await p.evaluate(() => { location.hash = '#exercicio&caso=x&N=10&Pe=1&alfa=0&itmax=1&tol=1&titulo=t&pergunta=q&grandeza=javascript&esquema=CDS&tolerancia=0'; });
  await p.waitForFunction(() => /javascript/.test(document.querySelector('#painel-exercicios .aviso')?.textContent ?? ''));
  assert.equal(await p.$eval('#painel-exercicios .aviso', (e) => e.textContent),
    'O link não traz um exercício válido (grandeza = "javascript" não é uma de: media, erro, menorN, ordem, limite, melhor); nenhum exercício foi aberto.');
  assert.equal(await p.$$eval(c, (x) => x.length), 0);
  await p.evaluate(() => localStorage.clear());
  assert.deepEqual(erros, []);
  await p.close();
});

test('the listing\'s sections are named at their first lines, in the page\'s language, and the view\'s text and the download keep the listing\'s bytes', async () => {
  const { p, erros } = await abre('#caso=teste1&N=10&Pe=50&alfa=0.25&itmax=100&tol=1.0d-10&titulo=Caso');
  const secoes = () => p.$$eval('#listagem .secao', (s) => s.map((e) => [/** @type {HTMLElement} */ (e).dataset.secao, (e.textContent ?? '').split('\n')[0].trimEnd(), getComputedStyle(e, '::before').content]));
  const pt = await secoes();
  assert.deepEqual(pt.map(([s, l]) => [s, l]), [
    ['dados', 'título = Caso'],
    ['iteracoes', '     Número de iterações para o TVD =    101'],
    ['alfa', 'volume  alfa-TVD  alfa-ADS'],
    ['iteracoes', '     Número de iterações para o Quick =     26'],
    ['solucoes', '     SOLUÇÕES DE T'],
    ['medias', '     Temperatura Média'],
  ]);
  assert.equal(pt[2][2], '"A tabela de alfa: o peso de cada face no TVD e no ADS"');
  await p.click('#idioma-en');
  assert.equal((await secoes())[4][2], '"The solutions: T at the volumes\' centres, by scheme"');
  // the view's text is the listing's, byte for byte, CR LF aside
  // no run going or waiting, so that the files' list clicked is the one shown
  await p.waitForFunction(() => /** @type {any} */ (window).veltrasond.emRepouso(), { timeout: 120000 });
  const texto = await p.$eval('#listagem', (e) => e.textContent);
  await p.click('#arquivos [data-arquivo="teste1"]');
  const arquivo = join(baixados, 'teste1');
  for (let k = 0; k < 300 && !existsSync(arquivo); k++) await new Promise((r) => setTimeout(r, 100));
  const baixado = readFileSync(arquivo);
  assert.equal(texto, baixado.toString('latin1').replace(/\r\n/g, '\n'));
  const doModulo = await p.evaluate(async (gnu) => {
    const w = /** @type {any} */ (window).veltrasond;
    const ent = new TextEncoder().encode("teste1\r\n10\r\n50\r\n0.25\r\n100\r\n1.0d-10\r\n'Caso'\r\n");
    const r = await w.executa({ 'veltrasond.ent': ent, 'T.gnu': Uint8Array.from(gnu) });
    return Array.from(/** @type {Uint8Array} */ (r.arquivos.teste1).subarray(80));
  }, Array.from(readFileSync(join(EXEMPLOS, 'T.gnu'))));
  // the date stamp aside (the runs' clocks differ), the bytes downloaded are the program's
  assert.deepEqual(Array.from(baixado.subarray(80)), doModulo);
  await p.screenshot({ path: join(CAPTURAS, 'listagem-secoes-en-1366.png') });
  await p.evaluate(() => localStorage.clear());
  assert.deepEqual(erros, []);
  await p.close();
  const telefone = await abre('#caso=teste1&N=10&Pe=50&alfa=0.25&itmax=100&tol=1.0d-10&titulo=Caso', { width: 390, height: 844, isMobile: true });
  await telefone.p.waitForSelector('#listagem .secao[data-secao="alfa"]');
  await telefone.p.$eval('#listagem .secao[data-secao="alfa"]', (e) => e.scrollIntoView());
  await telefone.p.screenshot({ path: join(CAPTURAS, 'listagem-secoes-pt-390.png') });
  assert.deepEqual(telefone.erros, []);
  await telefone.p.close();
});

test('Print makes a one-page report on A4 and on Letter, in the page\'s language', async () => {
  const { p, erros } = await abre('#caso=teste1&N=10&Pe=50&alfa=0.25&itmax=100&tol=1.0d-10&titulo=Caso%20impresso');
  await p.click('#idioma-pt');
  await p.evaluate(() => { window.print = () => { document.body.dataset.impresso = '1'; }; });
  await p.click('#imprimir');
  await p.waitForFunction(() => document.body.dataset.impresso === '1', { timeout: 120000 });
  const r = await p.$eval('#relatorio-impressao', (e) => e.textContent);
  for (const s of ['VELTRASOND: relatório do caso', 'Data: ', 'Caso impresso', 'Peclet de malha Pe/N = 5', 'Quick', 'T médio', 'Erro máximo (L-inf)',
    '-4.270909E-2', '1.582608E+0']) assert.ok(r?.includes(s), s + ' in ' + r);
  for (const formato of /** @type {const} */ (['A4', 'Letter'])) {
    const pdf = await p.pdf({ format: formato, printBackground: true });
    const arquivo = join(CAPTURAS, `relatorio-${formato}.pdf`);
    writeFileSync(arquivo, pdf);
    const paginas = /^Pages:\s+(\d+)$/m.exec(execFileSync('pdfinfo', [arquivo], { encoding: 'utf8' }))?.[1];
    assert.equal(paginas, '1', formato);
    execFileSync('pdftoppm', ['-png', '-r', '60', '-singlefile', arquivo, join(CAPTURAS, `relatorio-${formato}`)]);
  }
  assert.deepEqual(erros, []);
  await p.close();
  // the browser's own Print on another case: its report, the errors (which need a run) left blank
  const outra = await abre('#caso=outro&N=12&Pe=3&alfa=0.25&itmax=100&tol=1.0d-10&titulo=Sem%20botao');
  await outra.p.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  const semBotao = await outra.p.$eval('#relatorio-impressao', (e) => e.textContent);
  assert.match(semBotao ?? '', /Sem botao.*Peclet de malha Pe\/N = 0,25.*UDS\S+E-1—.*não calculado nesta impressão/);
  const pdf = await outra.p.pdf({ format: 'A4' });
  writeFileSync(join(CAPTURAS, 'relatorio-ctrl-p.pdf'), pdf);
  assert.match(execFileSync('pdfinfo', [join(CAPTURAS, 'relatorio-ctrl-p.pdf')], { encoding: 'utf8' }), /^Pages:\s+1$/m);
  assert.deepEqual(outra.erros, []);
  await outra.p.close();
});

test('screenshots of the exercises at a laptop\'s and a phone\'s size', async () => {
  for (const janela of [{ width: 1366, height: 768 }, { width: 390, height: 844, isMobile: true }]) {
    const { p, erros } = await abre('', janela);
    await p.click('#aba-exercicios');
    // the Alfa scheme's mean T from the listing of a run of the program
    assert.match((await responde(p, 'alfa-uds', '0.1')).saida, /^(Ainda não: a resposta é baixa demais|Not yet: the answer is too low)\.$/);
    await p.$eval('[data-exercicio="alfa-uds"]', (e) => e.scrollIntoView());
    await p.screenshot({ path: join(CAPTURAS, `exercicios-${janela.width}.png`) });
    await p.evaluate(() => localStorage.clear());
    assert.deepEqual(erros, []);
    await p.close();
  }
  assert.ok(readdirSync(CAPTURAS).length > 0);
});
