// Builds the page: one HTML file holding the programs' WebAssembly modules
// (each a single .js with its wasm inside), the worker, the page's script
// and styles and uPlot, so that the file works opened from disk with no
// network.
//
//   node build.mjs --modulos DIR --exemplos DIR --saida FILE
//
// DIR of --modulos holds veltrasond-web.js and, where they were built, the
// studies' veltrasond-convergencia-web.js and veltrasond-varredura-web.js; a
// study whose module is missing is left out of the page (its tab says so).
// --exemplos is the folder of the example's veltrasond.ent and T.gnu.

import { build } from 'esbuild';
import { readFileSync, writeFileSync, existsSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const aqui = dirname(fileURLToPath(import.meta.url));
const { values: a } = parseArgs({
  options: {
    modulos: { type: 'string', default: join(aqui, '..', 'build-web', 'web') },
    exemplos: { type: 'string', default: join(aqui, '..', 'examples') },
    saida: { type: 'string', default: join(aqui, '..', 'build-web', 'veltrasond.html') },
  },
});

const MODULOS = [
  ['veltrasond', 'veltrasond-web.js'],
  ['veltrasond-convergencia', 'veltrasond-convergencia-web.js'],
  ['veltrasond-varredura', 'veltrasond-varredura-web.js'],
];
const presentes = MODULOS.filter(([, f]) => existsSync(join(a.modulos, f)));
if (!presentes.some(([p]) => p === 'veltrasond')) {
  console.error(`build.mjs: ${join(a.modulos, 'veltrasond-web.js')} is missing: build build-web first`);
  process.exit(1);
}

// The worker's code: the modules' text, then trabalhador.js
const trabalhador = await build({
  entryPoints: [join(aqui, 'src', 'trabalhador.js')],
  bundle: true, format: 'iife', minify: true, write: false, target: 'es2022',
});
const codigo = presentes.map(([, f]) => readFileSync(join(a.modulos, f), 'utf8')).join('\n;\n')
  + '\n;\n' + trabalhador.outputFiles[0].text;

/** @type {import('esbuild').Plugin} */
const virtuais = {
  name: 'virtuais',
  setup(b) {
    b.onResolve({ filter: /^veltrasond:/ }, (x) => ({ path: x.path, namespace: 'virtual' }));
    b.onLoad({ filter: /.*/, namespace: 'virtual' }, (x) => {
      if (x.path === 'veltrasond:trabalhador') {
        return { contents: `export const codigo = ${JSON.stringify(codigo)};\nexport const programas = ${JSON.stringify(presentes.map(([p]) => p))};`, loader: 'js' };
      }
      const bytes = (/** @type {string} */ f) => `Uint8Array.from(atob(${JSON.stringify(readFileSync(join(a.exemplos, f)).toString('base64'))}), (c) => c.charCodeAt(0))`;
      return { contents: `export const ent = ${bytes('veltrasond.ent')};\nexport const gnu = ${bytes('T.gnu')};`, loader: 'js' };
    });
  },
};

const pagina = await build({
  entryPoints: [join(aqui, 'src', 'principal.js')],
  bundle: true, format: 'iife', minify: true, write: false, target: 'es2022',
  plugins: [virtuais], legalComments: 'inline',
});

const estilos = readFileSync(join(aqui, 'node_modules', 'uplot', 'dist', 'uPlot.min.css'), 'utf8')
  + readFileSync(join(aqui, 'src', 'estilo.css'), 'utf8')
  + readFileSync(join(aqui, 'src', 'explicacao.css'), 'utf8')
  + readFileSync(join(aqui, 'src', 'ensino.css'), 'utf8');
// nothing inlined may close its element early
const script = pagina.outputFiles[0].text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
const html = readFileSync(join(aqui, 'src', 'pagina.html'), 'utf8')
  .replace('/*ESTILOS*/', () => estilos.replace(/<\/(style)/gi, '<\\/$1'))
  .replace('/*SCRIPT*/', () => script);
mkdirSync(dirname(resolve(a.saida)), { recursive: true });
writeFileSync(a.saida, html);
console.log(`${a.saida}: ${(html.length / 1024).toFixed(0)} KiB, programs: ${presentes.map(([p]) => p).join(', ')}`);
