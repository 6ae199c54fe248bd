// The listing view and the run's files: a text file shown Latin-1 decoded
// (a large one by its beginning and end, so the page never stalls on it),
// and every file of the run's folder offered for download byte for byte.

import { t, idioma } from './idioma.js';
import { latin1 } from './entrada.js';
import { nomeParaBaixar } from './nomes.js';
import { baixa } from './grafico.js';

const CABECA = 256 * 1024;
const CAUDA = 64 * 1024;

/**
 * The text shown for a file: whole when small, else its first and last
 * records with the count of those between.
 * @param {Uint8Array} bytes
 * @returns {string}
 */
export function textoMostrado(bytes) {
  // zero bytes (a text given as a null value) are kept in the file and shown blank
  if (bytes.length <= CABECA + CAUDA) return latin1(bytes).replace(/\r\n/g, '\n').replace(/\0/g, ' ');
  let a = bytes.lastIndexOf(10, CABECA) + 1;
  let b = bytes.indexOf(10, bytes.length - CAUDA) + 1;
  const omitidas = contaLinhas(bytes, a, b);
  return (latin1(bytes.subarray(0, a)).replace(/\r\n/g, '\n')
    + t('listagem.cortada', agrupado(omitidas)) + '\n'
    + latin1(bytes.subarray(b)).replace(/\r\n/g, '\n')).replace(/\0/g, ' ');
}

/**
 * How many of the bytes from de up to ate are line feeds: four bytes at a
 * time (a 200 MB listing in a tenth of a second, a third of a byte-by-byte
 * count's time).
 * @param {Uint8Array} bytes
 * @param {number} de
 * @param {number} ate
 */
export function contaLinhas(bytes, de, ate) {
  let n = 0;
  let i = de;
  while (i < ate && (bytes.byteOffset + i) % 4 !== 0) if (bytes[i++] === 10) n++;
  const palavras = i < ate ? (ate - i) >>> 2 : 0;
  const w = palavras > 0 ? new Uint32Array(bytes.buffer, bytes.byteOffset + i, palavras) : new Uint32Array(0);
  for (let k = 0; k < palavras; k++) {
    // a line feed's byte becomes 0; z has the high bit of each byte that was 0
    const x = w[k] ^ 0x0a0a0a0a;
    const z = ~(((x & 0x7f7f7f7f) + 0x7f7f7f7f) | x) & 0x80808080;
    n += Math.imul(z >>> 7, 0x01010101) >>> 24;
  }
  for (i += palavras * 4; i < ate; i++) if (bytes[i] === 10) n++;
  return n;
}

/**
 * The bytes in a buffer of their own length: a Blob takes no view of a
 * resizable buffer (the run's large files come in one), so such a file is
 * copied once, when it is downloaded.
 * @param {Uint8Array} bytes
 */
function semRedimensionar(bytes) {
  return /** @type {ArrayBuffer} */ (bytes.buffer).resizable ? bytes.slice() : bytes;
}

/**
 * A count with its thousands grouped as the page's language writes them:
 * 3.035 in Portuguese, 3,035 in English.
 * @param {number} n
 */
export function agrupado(n) {
  return FORMATOS[idioma()].format(n);
}

/** One number format a language, made once (making one costs more than a frame's worth of them). */
const FORMATOS = { pt: new Intl.NumberFormat('pt-BR'), en: new Intl.NumberFormat('en-US') };

/**
 * The files' sizes again, in the page's language.
 * @param {ParentNode} raiz
 */
export function traduzTamanhos(raiz) {
  for (const e of raiz.querySelectorAll('.tamanho[data-bytes]')) e.textContent = ' ' + t('arquivos.bytes', agrupado(Number(/** @type {HTMLElement} */ (e).dataset.bytes)));
}

/**
 * Shows a file's text in a <pre>.
 * @param {HTMLElement} pre
 * @param {Uint8Array | undefined} bytes
 */
export function mostraTexto(pre, bytes) {
  pre.textContent = bytes ? textoMostrado(bytes) : t('listagem.vazia');
}

/**
 * The list of the folder's files, each a download button.
 * @param {HTMLElement} lista  a <ul>
 * @param {Record<string, Uint8Array | null>} arquivos
 * @param {string} [primeiro] the name listed first (the listing)
 */
export function mostraArquivos(lista, arquivos, primeiro) {
  lista.replaceChildren();
  const nomes = Object.keys(arquivos).sort((a, b) => (a === primeiro ? -1 : b === primeiro ? 1 : a < b ? -1 : a > b ? 1 : 0));
  for (const nome of nomes) {
    const li = document.createElement('li');
    const bytes = arquivos[nome];
    if (bytes === null) {
      li.textContent = nome + ' (' + t('arquivos.pasta') + ')';
    } else {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'baixar';
      b.dataset.arquivo = nome;
      b.textContent = '⤓ ' + nome;
      const tam = document.createElement('span');
      tam.className = 'tamanho';
      tam.dataset.bytes = String(bytes.length);
      tam.textContent = ' ' + t('arquivos.bytes', agrupado(bytes.length));
      b.addEventListener('click', () => baixa(new Blob([/** @type {BlobPart} */ (semRedimensionar(bytes))], { type: 'application/octet-stream' }), nomeParaBaixar(nome)));
      li.append(b, tam);
    }
    lista.append(li);
  }
}
