// Exercises that check themselves: a prepared case, a question, and the
// quantity that answers it, computed from runs of the program (never stored):
//
//   media   a scheme's mean T, from the listing's "Temperatura Média" lines
//   erro    a scheme's largest error (L-inf), from the Pe sweep at the case's Pe
//   menorN  the smallest N at which a scheme's solution has no sign change
//           of T(i+1) - T(i), the sweep's own count, from runs at N = 3, 4, …
//   ordem   a scheme's observed order in L-inf between the convergence
//           study's two finest meshes
//   limite  the smallest |Pe/N| of the Pe sweep at which a scheme stops at
//           itmax without converging
//   melhor  the scheme (Exato aside) with the smallest largest error
//
// The runs go through a function given by the page, roda(programa,
// arquivos, argumentos), so that this module holds no page and runs under
// node with a stand-in.  An instructor's exercise travels as a link of
// values only (#exercicio&caso=…&pergunta=…&grandeza=…), every field checked
// here before anything is shown or run.

import { CAMPOS, escreveValor, latin1 as decodifica } from './entrada.js';
import { valida } from './endereco.js';
import { leTabela } from './estudos.js';

/** @typedef {import('./endereco.js').Valores} Valores */
/** @typedef {'media' | 'erro' | 'menorN' | 'ordem' | 'limite' | 'melhor'} Grandeza */
/**
 * @typedef {object} Exercicio
 * @property {string} id
 * @property {Valores} caso
 * @property {{pt: string, en: string} | string} pergunta  a built-in's in both languages, an instructor's as written
 * @property {{pt: string, en: string} | string} [dica]
 * @property {Grandeza} grandeza
 * @property {string} [esquema]
 * @property {number} tolerancia  absolute
 * @property {number} [malhas]    the convergence study's meshes (ordem)
 */
/**
 * @typedef {(programa: string, arquivos: Record<string, Uint8Array | null>, argumentos: string[])
 *   => Promise<{status: number, erro: string, arquivos: Record<string, Uint8Array | null>}>} Roda
 */

export const ESQUEMAS = ['UDS', 'CDS', 'Exato', 'Alfa', 'TVD', 'ADS', 'Quick'];
export const GRANDEZAS = /** @type {const} */ (['media', 'erro', 'menorN', 'ordem', 'limite', 'melhor']);
/** The largest N tried for menorN. */
export const MAIOR_N = 400;
/** The longest exercise link read, and the longest question and hint. */
export const MAIOR_LINK = 4096;
export const MAIOR_TEXTO = 600;

/** @param {string} caso @param {string} N @param {string} Pe @param {string} [alfa] */
const casoDe = (caso, N, Pe, alfa = '0.25') => ({ caso, N, Pe, alfa, itmax: '100', tol: '1.0d-10', titulo: 'Exercicio' });

/** @type {Exercicio[]} */
export const EMBUTIDOS = [
  {
    id: 'cds-oscila',
    caso: casoDe('ex1', '10', '50.0'),
    pergunta: {
      pt: 'Com Pe = 50, a solução CDS oscila com N = 10. Qual é o menor N para o qual a solução CDS não tem oscilações (nenhuma mudança de sinal de T(i+1) − T(i))?',
      en: 'At Pe = 50, CDS\'s solution oscillates with N = 10. What is the smallest N for which CDS\'s solution has no wiggles (no sign change of T(i+1) − T(i))?',
    },
    dica: { pt: 'Olhe o Peclet de malha Pe/N e a condição |Pe/N| ≤ 2 do CDS.', en: 'Look at the mesh Peclet number Pe/N and CDS\'s condition |Pe/N| ≤ 2.' },
    grandeza: 'menorN', esquema: 'CDS', tolerancia: 0,
  },
  {
    id: 'menor-erro',
    caso: casoDe('ex2', '10', '10.0'),
    pergunta: {
      pt: 'Com Pe = 10 e N = 10, qual esquema (fora o Exato) tem o menor erro máximo em relação à solução analítica?',
      en: 'At Pe = 10 and N = 10, which scheme (Exato aside) has the smallest largest error against the analytic solution?',
    },
    dica: { pt: 'Rode a varredura de Pe ou compare as curvas com a analítica perto de x = 1, onde a camada limite está.', en: 'Run the Pe sweep, or compare the curves with the analytic one near x = 1, where the boundary layer is.' },
    grandeza: 'melhor', tolerancia: 0,
  },
  {
    id: 'ordem-uds',
    caso: casoDe('ex3', '10', '1.0'),
    pergunta: {
      pt: 'Com Pe = 1, rode o estudo de convergência a partir de N = 10 (6 malhas). Qual é a ordem observada do UDS em L-inf entre as duas malhas mais finas?',
      en: 'At Pe = 1, run the convergence study from N = 10 (6 meshes). What is UDS\'s observed order in L-inf between the two finest meshes?',
    },
    dica: { pt: 'A ordem é ln(e_grossa/e_fina) / ln(N_fina/N_grossa); a tabela do estudo a escreve. O UDS é de primeira ordem.', en: 'The order is ln(e_coarse/e_fine) / ln(N_fine/N_coarse); the study\'s table writes it. UDS is first order.' },
    grandeza: 'ordem', esquema: 'UDS', tolerancia: 0.02, malhas: 6,
  },
  {
    id: 'ordem-cds',
    caso: casoDe('ex4', '10', '1.0'),
    pergunta: {
      pt: 'No mesmo estudo (Pe = 1, N = 10, 6 malhas), qual é a ordem observada do CDS em L-inf entre as duas malhas mais finas?',
      en: 'In the same study (Pe = 1, N = 10, 6 meshes), what is CDS\'s observed order in L-inf between the two finest meshes?',
    },
    dica: { pt: 'O CDS é de segunda ordem: a inclinação da sua curva no gráfico log-log acompanha a guia de ordem 2.', en: 'CDS is second order: its curve\'s slope on the log-log plot follows the order-2 guide.' },
    grandeza: 'ordem', esquema: 'CDS', tolerancia: 0.02, malhas: 6,
  },
  {
    id: 'tvd-converge',
    caso: casoDe('ex5', '10', '1.0'),
    pergunta: {
      pt: 'Rode a varredura de Pe com N = 10 (itmax = 100). Em que |Pe/N| da varredura o TVD deixa de convergir pela primeira vez (para em itmax, marcado com *)?',
      en: 'Run the Pe sweep at N = 10 (itmax = 100). At which |Pe/N| of the sweep does TVD first stop converging (stops at itmax, marked with *)?',
    },
    dica: { pt: 'Na tabela da varredura, procure a primeira linha "TVD*" e leia o Pe/N do seu bloco.', en: 'In the sweep\'s table, find the first "TVD*" row and read its block\'s Pe/N.' },
    grandeza: 'limite', esquema: 'TVD', tolerancia: 0.02,
  },
  {
    id: 'alfa-uds',
    caso: casoDe('ex6', '10', '5.0', '0.5'),
    pergunta: {
      pt: 'Com Pe = 5, N = 10 e alfa = 0,5, qual é a temperatura média do esquema Alfa?',
      en: 'At Pe = 5, N = 10 and alfa = 0.5, what is the Alfa scheme\'s mean temperature?',
    },
    dica: { pt: 'Com alfa = 0,5 o esquema Alfa é o upwind: compare com a média do UDS na listagem (seção das temperaturas médias).', en: 'With alfa = 0.5 the Alfa scheme is upwind: compare with UDS\'s mean in the listing (the mean temperatures section).' },
    grandeza: 'media', esquema: 'Alfa', tolerancia: 0.0005,
  },
  {
    id: 'cds-erro',
    caso: casoDe('ex7', '10', '50.0'),
    pergunta: {
      pt: 'Com Pe = 50 e N = 10, qual é o erro máximo do CDS? (Compare com o intervalo [0, 1] da solução.)',
      en: 'At Pe = 50 and N = 10, what is CDS\'s largest error? (Compare it with the solution\'s range [0, 1].)',
    },
    dica: { pt: 'O erro máximo é max |T_CDS − T_analítico| nos centros dos volumes; a oscilação maior fica junto a x = 1.', en: 'The largest error is max |T_CDS − T_analytic| at the volumes\' centres; the largest wiggle is next to x = 1.' },
    grandeza: 'erro', esquema: 'CDS', tolerancia: 0.01,
  },
];

// ---- the quantities from the program's files ---------------------------------

/** @param {Uint8Array | null | undefined} b */
const latin1 = (b) => (b ? decodifica(b) : '');

/**
 * The mean temperatures of the listing's last section, by scheme.
 * @param {Uint8Array} listagem
 * @returns {Record<string, number>}
 */
export function mediasDaListagem(listagem) {
  const texto = latin1(listagem.subarray(Math.max(0, listagem.length - 4096)));
  /** @type {Record<string, number>} */
  const r = {};
  for (const m of texto.matchAll(/^\s*(\S+) = numérico - (\S+)\r?$/gm)) r[m[2]] = Number(m[1].replace(/[dD]/, 'e'));
  return r;
}

/**
 * The schemes' L-inf errors and sign changes in one row of the sweep's .dat.
 * @param {(number | null)[]} linha
 */
function daLinhaDaVarredura(linha) {
  return {
    erro: Object.fromEntries(ESQUEMAS.map((s, k) => [s, linha[2 + k]])),
    sinais: Object.fromEntries(ESQUEMAS.map((s, k) => [s, linha[16 + k]])),
  };
}

/**
 * The smallest |Pe/N| at which each scheme stopped at itmax, from the
 * sweep's table (its rows of a scheme that stopped are marked with *).
 * @param {Uint8Array} txt
 * @returns {Record<string, number>}
 */
export function limitesDaVarredura(txt) {
  /** @type {Record<string, number>} */
  const r = {};
  let peN = NaN;
  for (const l of latin1(txt).split('\n')) {
    const bloco = /Pe\/N =\s*(\S+)/.exec(l);
    if (bloco) { peN = Math.abs(Number(bloco[1])); continue; }
    const m = /^(\S+)\*\s/.exec(l);
    if (m && ESQUEMAS.includes(m[1]) && !(r[m[1]] <= peN)) r[m[1]] = peN;
  }
  return r;
}

/**
 * Each scheme's observed order in L-inf between the two finest meshes of
 * the convergence study's .dat: ln(e_coarse/e_fine) / ln(N_fine/N_coarse).
 * @param {Uint8Array} dat
 * @returns {Record<string, number>}
 */
export function ordensDaConvergencia(dat) {
  const linhas = leTabela(dat);
  const [g, f] = linhas.slice(-2);
  if (!f) return {};
  return Object.fromEntries(ESQUEMAS.map((s, k) => {
    const eg = g[1 + k];
    const ef = f[1 + k];
    return [s, eg === null || ef === null ? NaN : Math.log(eg / ef) / Math.log(/** @type {number} */ (f[0]) / /** @type {number} */ (g[0]))];
  }));
}

/**
 * The text of veltrasond.ent for a case, Latin-1 bytes, CR LF.
 * @param {Valores} v
 */
export function entradaDoCaso(v) {
  const texto = CAMPOS.map((c) => escreveValor(c, v[c])).join('\r\n') + '\r\n';
  return Uint8Array.from(texto, (c) => c.charCodeAt(0));
}

/**
 * Runs a program on a case; its files, or a thrown Error with its report.
 * @param {Roda} roda
 * @param {string} programa
 * @param {Valores} caso
 * @param {string[]} argumentos
 */
async function executa(roda, programa, caso, argumentos) {
  const r = await roda(programa, { 'veltrasond.ent': entradaDoCaso(caso) }, argumentos);
  if (r.status !== 0) throw new Error(r.erro.trim() || programa + ': status ' + r.status);
  return r.arquivos;
}

/**
 * The sweep's row at the case's own Pe and N.
 * @param {Roda} roda
 * @param {Valores} caso
 */
async function varreduraNoCaso(roda, caso) {
  const a = await executa(roda, 'veltrasond-varredura', caso, ['--pe', caso.Pe.replace(/[dD]/, 'e')]);
  const linha = leTabela(a['varredura.dat'] ?? new Uint8Array()).find((l) => l.length >= 23);
  if (!linha) throw new Error('varredura.dat: no row');
  return daLinhaDaVarredura(linha);
}

/**
 * The quantity an exercise checks, computed from runs of the program: a
 * number, or a scheme's name for melhor.  aoPasso hears what runs.
 * @param {Exercicio} ex
 * @param {Roda} roda
 * @param {(passo: string) => void} [aoPasso]
 * @returns {Promise<number | string>}
 */
export async function calcula(ex, roda, aoPasso = () => {}) {
  const s = ex.esquema ?? '';
  switch (ex.grandeza) {
    case 'media': {
      aoPasso('veltrasond');
      const a = await executa(roda, 'veltrasond', ex.caso, []);
      const nome = ex.caso.caso.trim();
      return mediasDaListagem(a[nome] ?? new Uint8Array())[s] ?? NaN;
    }
    case 'erro': {
      aoPasso('veltrasond-varredura');
      return (await varreduraNoCaso(roda, ex.caso)).erro[s] ?? NaN;
    }
    case 'melhor': {
      aoPasso('veltrasond-varredura');
      const { erro } = await varreduraNoCaso(roda, ex.caso);
      let melhor = '';
      for (const e of ESQUEMAS) {
        const v = erro[e];
        if (e !== 'Exato' && v !== null && (melhor === '' || v < /** @type {number} */ (erro[melhor]))) melhor = e;
      }
      return melhor;
    }
    case 'menorN': {
      for (let n = 3; n <= MAIOR_N; n++) {
        aoPasso('N = ' + n);
        const { sinais } = await varreduraNoCaso(roda, { ...ex.caso, N: String(n) });
        if (sinais[s] === 0) return n;
      }
      return NaN;
    }
    case 'ordem': {
      aoPasso('veltrasond-convergencia');
      const a = await executa(roda, 'veltrasond-convergencia', ex.caso, ['--malhas', String(ex.malhas ?? 6)]);
      return ordensDaConvergencia(a['convergencia.dat'] ?? new Uint8Array())[s] ?? NaN;
    }
    case 'limite': {
      aoPasso('veltrasond-varredura');
      const a = await executa(roda, 'veltrasond-varredura', ex.caso, []);
      return limitesDaVarredura(a['varredura.txt'] ?? new Uint8Array())[s] ?? NaN;
    }
  }
  return NaN;
}

// ---- checking an answer -------------------------------------------------------

/**
 * A student's number: a decimal point or one decimal comma, an exponent
 * allowed; NaN for anything else.
 * @param {string} s
 */
export function numeroDaResposta(s) {
  let t = s.trim().replace(/\s+/g, '');
  if (/^[+-]?\d*,\d+(?:[eE][+-]?\d+)?$/.test(t)) t = t.replace(',', '.');
  if (!/^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/.test(t)) return NaN;
  return Number(t);
}

/**
 * An answer against the program's value: 'certo' within the tolerance (the
 * tolerance itself included, with room for the decimal's rounding),
 * 'alto' or 'baixo' when outside it, 'invalido' when it is no answer of
 * the kind asked; 'sem-valor' when the runs gave no value to check against.
 * @param {string} resposta
 * @param {number | string} valor
 * @param {number} tolerancia
 * @returns {'certo' | 'alto' | 'baixo' | 'errado' | 'invalido' | 'sem-valor'}
 */
export function confere(resposta, valor, tolerancia) {
  if (typeof valor === 'string') {
    const r = resposta.trim().toLowerCase();
    if (valor === '') return 'sem-valor';
    if (!ESQUEMAS.some((e) => e.toLowerCase() === r)) return 'invalido';
    return r === valor.toLowerCase() ? 'certo' : 'errado';
  }
  if (!Number.isFinite(valor)) return 'sem-valor';
  const a = numeroDaResposta(resposta);
  if (!Number.isFinite(a)) return 'invalido';
  const folga = tolerancia * (1 + 1e-9) + 1e-12 * Math.abs(valor);
  if (Math.abs(a - valor) <= folga) return 'certo';
  return a > valor ? 'alto' : 'baixo';
}

// ---- an instructor's exercise as a link ---------------------------------------

const CHAVES = [...CAMPOS, 'pergunta', 'dica', 'grandeza', 'esquema', 'tolerancia', 'malhas'];

/** Whether a fragment is an exercise's. @param {string} fragmento */
export function ehExercicio(fragmento) {
  return /^#?exercicio(?:&|$)/.test(fragmento);
}

/**
 * @param {string} s
 * @returns {string}
 */
function inicio(s) {
  return s.length > 40 ? s.slice(0, 40) + '…' : s;
}

/**
 * The exercise of a link, or why it is refused: {erro: key, args}.  Every
 * field is checked: the case's seven values as a case's link checks them,
 * the question and the hint plain text of at most MAIOR_TEXTO characters
 * with no control characters, the quantity one of GRANDEZAS, the scheme one
 * of ESQUEMAS (none for melhor), the tolerance a number ≥ 0, the meshes a
 * whole number from 2 to 8 (ordem only); nothing else.
 * @param {string} fragmento
 * @returns {{exercicio: Exercicio} | {erro: string, args: string[]}}
 */
export function deLink(fragmento) {
  const f = fragmento.replace(/^#/, '');
  if (f.length > MAIOR_LINK) return { erro: 'ex.link.grande', args: [String(f.length), String(MAIOR_LINK)] };
  if (!ehExercicio(f)) return { erro: 'ex.link.desconhecido', args: [inicio(f)] };
  /** @type {Record<string, string>} */
  const v = {};
  for (const par of f.split('&').slice(1)) {
    const k = par.indexOf('=');
    const nome = k < 0 ? par : par.slice(0, k);
    if (!CHAVES.includes(nome)) return { erro: 'ex.link.desconhecido', args: [inicio(nome)] };
    if (nome in v) return { erro: 'ex.link.repetido', args: [nome] };
    try {
      v[nome] = decodeURIComponent(k < 0 ? '' : par.slice(k + 1));
    } catch {
      return { erro: 'ex.link.codificacao', args: [nome] };
    }
  }
  for (const c of [...CAMPOS, 'pergunta', 'grandeza', 'tolerancia']) if (!(c in v)) return { erro: 'ex.link.falta', args: [c] };
  const caso = /** @type {Valores} */ (Object.fromEntries(CAMPOS.map((c) => [c, v[c]])));
  const invalido = valida(caso);
  if (invalido) return { erro: 'ex.link.caso', args: [invalido.erro, ...invalido.args] };
  for (const c of ['pergunta', 'dica']) {
    if (!(c in v)) continue;
    if (v[c].trim() === '' && c === 'pergunta') return { erro: 'ex.link.vazio', args: [c] };
    if (v[c].length > MAIOR_TEXTO) return { erro: 'ex.link.longo', args: [c, String(MAIOR_TEXTO)] };
    // eslint-disable-next-line no-control-regex
    if (/[\x00-\x08\x0b-\x1f\x7f-\x9f]/.test(v[c])) return { erro: 'ex.link.controle', args: [c] };
  }
  const grandeza = /** @type {Grandeza} */ (v.grandeza);
  if (!(/** @type {readonly string[]} */ (GRANDEZAS)).includes(grandeza)) return { erro: 'ex.link.grandeza', args: [inicio(v.grandeza), GRANDEZAS.join(', ')] };
  if (grandeza === 'melhor') {
    if ('esquema' in v) return { erro: 'ex.link.sobra', args: ['esquema', grandeza] };
  } else if (!ESQUEMAS.includes(v.esquema ?? '')) return { erro: 'ex.link.esquema', args: [inicio(v.esquema ?? ''), ESQUEMAS.join(', ')] };
  const tolerancia = /^\d+(?:\.\d*)?(?:[eE][+-]?\d+)?$/.test(v.tolerancia) ? Number(v.tolerancia) : NaN;
  if (!Number.isFinite(tolerancia)) return { erro: 'ex.link.tolerancia', args: [inicio(v.tolerancia)] };
  /** @type {Exercicio} */
  const ex = { id: 'link-' + resumo(f), caso, pergunta: v.pergunta, grandeza, tolerancia };
  if ('dica' in v) ex.dica = v.dica;
  if (grandeza !== 'melhor') ex.esquema = v.esquema;
  if ('malhas' in v) {
    if (grandeza !== 'ordem') return { erro: 'ex.link.sobra', args: ['malhas', grandeza] };
    if (!/^[2-8]$/.test(v.malhas)) return { erro: 'ex.link.malhas', args: [inicio(v.malhas)] };
    ex.malhas = Number(v.malhas);
  }
  return { exercicio: ex };
}

/**
 * The link of an exercise, in one language for a built-in's texts.
 * @param {Exercicio} ex
 * @param {'pt' | 'en'} lingua
 */
export function paraLink(ex, lingua) {
  const texto = (/** @type {{pt: string, en: string} | string} */ x) => (typeof x === 'string' ? x : x[lingua]);
  /** @type {[string, string][]} */
  const pares = CAMPOS.map((c) => [c, ex.caso[c]]);
  pares.push(['pergunta', texto(ex.pergunta)]);
  if (ex.dica) pares.push(['dica', texto(ex.dica)]);
  pares.push(['grandeza', ex.grandeza]);
  if (ex.esquema) pares.push(['esquema', ex.esquema]);
  pares.push(['tolerancia', String(ex.tolerancia)]);
  if (ex.malhas !== undefined) pares.push(['malhas', String(ex.malhas)]);
  // every character a text or mail program could take as the link's end escaped too
  const escapa = (/** @type {string} */ x) => encodeURIComponent(x).replace(/[!'()*]/g, (c) => '%' + c.charCodeAt(0).toString(16).toUpperCase());
  return '#exercicio&' + pares.map(([k, x]) => k + '=' + escapa(x)).join('&');
}

/**
 * A short stable name of a text (for an instructor's exercise's progress).
 * @param {string} s
 */
function resumo(s) {
  let h = 2166136261;
  for (let i = 0; i < s.length; i++) h = Math.imul(h ^ s.charCodeAt(i), 16777619);
  return (h >>> 0).toString(36);
}
