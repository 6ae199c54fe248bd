// The benchmarks' page: the built page opened from disk in Debian's headless
// Chromium, at a laptop's 1366×768 unless told another window, returned once
// its first run has ended.

import puppeteer from 'puppeteer-core';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

/**
 * @param {string} pagina the built page's path
 * @param {{width: number, height: number}} [janela]
 */
export async function abrePagina(pagina, janela = { width: 1366, height: 768 }) {
  const navegador = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run'],
  });
  const p = await navegador.newPage();
  await p.setViewport(janela);
  await p.goto(pathToFileURL(resolve(pagina)).href);
  await p.waitForFunction(() => /** @type {any} */ (window).veltrasond?.medidas?.execucoes > 0);
  return { navegador, p };
}
