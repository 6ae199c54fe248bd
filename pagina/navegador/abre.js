// What the tests of the page's teaching views share: Chromium, and the page
// opened from disk on a case given by its values (a link's fragment), its
// run shown.

import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const PAGINA = resolve(process.env.VELTRASOND_PAGINA ?? '../build-web/veltrasond.html');
export const CAPTURAS = resolve(process.env.VELTRASOND_CAPTURAS ?? '../build-web/capturas');
export const ESQUEMAS = ['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick'];

/** @type {import('puppeteer-core').Browser} */
let navegador;
const perfil = mkdtempSync(join(tmpdir(), 'veltrasond-chromium-'));

before(async () => {
  navegador = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: perfil,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await navegador?.close();
  rmSync(perfil, { recursive: true, force: true });
});

/** @param {import('puppeteer-core').Page} p */
export const execucoes = (p) => p.evaluate(() => /** @type {any} */ (window).veltrasond?.medidas?.execucoes ?? 0);

/**
 * Waits for more than n runs to have ended.
 * @param {import('puppeteer-core').Page} p
 * @param {number} n
 */
export async function espera(p, n) {
  await p.waitForFunction((k) => /** @type {any} */ (window).veltrasond?.medidas?.execucoes > k, { timeout: 120000 }, n);
}

/**
 * The page on a case, its first run shown; erros collects the page's errors.
 * @param {{N: number, Pe: number, itmax?: number, tol?: string, alfa?: number}} c
 * @param {{width: number, height: number}} [janela]
 */
export async function abre(c, janela = { width: 1366, height: 768 }) {
  const p = await navegador.newPage();
  await p.setViewport(janela);
  /** @type {string[]} */
  const erros = [];
  p.on('pageerror', (e) => erros.push(String(e)));
  p.on('console', (m) => { if (m.type() === 'error') erros.push(m.text()); });
  const fragmento = `#caso=ex&N=${c.N}&Pe=${c.Pe}&alfa=${c.alfa ?? 0.25}&itmax=${c.itmax ?? 100}&tol=${c.tol ?? '1.0d-10'}&titulo=t`;
  await p.goto(pathToFileURL(PAGINA).href + fragmento);
  await espera(p, 0);
  return { p, erros };
}

/**
 * Brings a view into sight and waits for its drawing (src/adiado.js).
 * @param {import('puppeteer-core').Page} p
 * @param {string} seletor
 */
export async function desenhada(p, seletor) {
  await p.$eval(seletor, (e) => e.scrollIntoView());
  await p.waitForFunction((s) => !(/** @type {HTMLElement} */ (document.querySelector(s))).dataset.pendente, { timeout: 30000 }, seletor);
}

/**
 * A view below the plot at a laptop's 1366×768 and a phone's 390×844, in
 * each language: its heading in that language, no wider than the window,
 * and its picture kept as CAPTURAS/<nome>-<idioma>-<width>.png.
 * @param {{N: number, Pe: number}} c the case
 * @param {string} seletor the view
 * @param {string} nome the pictures' name
 * @param {{pt: string, en: string}} titulos the view's heading in each language
 * @param {(p: import('puppeteer-core').Page) => Promise<void>} prepara brings the view to what is pictured
 */
export async function vistaEmCadaJanela(c, seletor, nome, titulos, prepara) {
  mkdirSync(CAPTURAS, { recursive: true });
  for (const janela of [{ width: 1366, height: 768 }, { width: 390, height: 844 }]) {
    for (const idioma of /** @type {const} */ (['pt', 'en'])) {
      const { p, erros } = await abre(c, janela);
      await p.click('#idioma-' + idioma);
      await prepara(p);
      assert.equal(await p.$eval(seletor + ' h2', (e) => e.textContent), titulos[idioma]);
      const largura = await p.$eval(seletor, (e) => e.getBoundingClientRect().width);
      assert.ok(largura <= janela.width, `${largura} in ${janela.width}`);
      await (await p.$(seletor))?.screenshot({ path: join(CAPTURAS, `${nome}-${idioma}-${janela.width}.png`) });
      assert.deepEqual(erros, []);
      await p.close();
    }
  }
}

/**
 * A volume's equation as the page shows it holds for its T to round-off:
 * a_P T_P = a_W T_W + a_E T_E + b within 16 ε of the terms' sizes.
 * @param {{aP: number, TP: number, aW: number, TW: number, aE: number, TE: number, b: number}} v
 * @param {string} [onde] what the failure names
 */
export function linhaVale({ aP, TP, aW, TW, aE, TE, b }, onde) {
  const escala = Math.abs(aP * TP) + Math.abs(aW * TW) + Math.abs(aE * TE) + Math.abs(b);
  assert.ok(Math.abs(aP * TP - aW * TW - aE * TE - b) <= 16 * Number.EPSILON * escala, onde);
}
