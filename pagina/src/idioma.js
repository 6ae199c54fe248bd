// The page's words in Portuguese (the language of the listing and the plot)
// and English.  Elements carry data-t="key" (their text), data-t-aria
// (their aria-label) or data-t-title; aplica() puts the chosen language's
// words in them, and t() gives one text with its {0}, {1}… filled in.

/** @typedef {'pt' | 'en'} Idioma */

/** @type {Record<string, [string, string]>} key: [Portuguese, English] */
const TEXTOS = {
  'titulo.pagina': ['VELTRASOND (Advecção-Difusão Unidimensional Permanente)', 'VELTRASOND (steady one-dimensional advection–diffusion)'],
  'subtitulo': ['Sete esquemas de volumes finitos para a equação de advecção-difusão em [0, 1], T(0) = 0, T(1) = 1.', 'Seven finite-volume schemes for the advection–diffusion equation on [0, 1], T(0) = 0, T(1) = 1.'],
  'idioma': ['Idioma', 'Language'],
  'aba.caso': ['Caso', 'Case'],
  'aba.convergencia': ['Convergência da malha', 'Grid convergence'],
  'aba.varredura': ['Varredura de Pe', 'Pe sweep'],
  'entrada': ['Entrada', 'Input'],
  'formulario': ['Os sete valores', 'The seven values'],
  'editor': ['O arquivo veltrasond.ent (é este texto que o programa lê)', 'The file veltrasond.ent (this text is what the program reads)'],
  'campo.caso': ['Nome do caso', 'Case name'],
  'ajuda.caso': ['também o nome da listagem; até 20 caracteres; entre apóstrofos se tiver brancos', 'also the listing\'s file name; up to 20 characters; quoted when it has blanks'],
  'campo.N': ['N, volumes de controle', 'N, control volumes'],
  'ajuda.N': ['número inteiro, pelo menos 3', 'a whole number, at least 3'],
  'campo.Pe': ['Pe, número de Peclet', 'Pe, Peclet number'],
  'ajuda.Pe': ['diferente de 0; no máximo cerca de 709,78 (qualquer valor negativo); ponto decimal, nunca vírgula', 'not 0; at most about 709.78 (any negative value); a decimal point, never a comma'],
  'campo.alfa': ['alfa, coeficiente do esquema Alfa', 'alfa, coefficient of the Alfa scheme'],
  'ajuda.alfa': ['0,5 é upwind, 0 central, −0,5 downwind', '0.5 is upwind, 0 central, −0.5 downwind'],
  'campo.itmax': ['itmax, iterações no máximo', 'itmax, most iterations'],
  'ajuda.itmax': ['número inteiro, para TVD, ADS e Quick', 'a whole number, for TVD, ADS and Quick'],
  'campo.tol': ['tol, tolerância', 'tol, tolerance'],
  'ajuda.tol': ['variação de T(N) entre iterações que as encerra, por exemplo 1.0d-10', 'the change of T(N) between iterations that ends them, e.g. 1.0d-10'],
  'campo.titulo': ['Título', 'Title'],
  'ajuda.titulo': ['título do caso e do gráfico, até 50 caracteres', 'title of the case and of the plot, up to 50 characters'],
  'campo.aberto': ['A aspa que abre este texto no registro {0} não é fechada: o programa leria os registros seguintes como parte dele.', 'The quote that opens this text in record {0} is not closed: the program would read the records after it as part of it.'],
  'campo.vazio': ['Campo vazio: escreva um valor (nada é executado até lá).', 'Empty: type a value (nothing runs until then).'],
  'campo.lido': ['O programa lê {0} aqui.', 'The program reads {0} here.'],
  'campos.bloqueiam': ['Corrija os campos marcados: nada foi executado.', 'Correct the marked fields: nothing was run.'],
  'pe.malha': ['Peclet de malha Pe/N = {0}', 'Mesh Peclet number Pe/N = {0}'],
  'pe.malha.alto': ['|Pe/N| > 2: a solução CDS oscila', '|Pe/N| > 2: CDS\'s solution oscillates'],
  'pe.malha.nada': ['Peclet de malha Pe/N: —', 'Mesh Peclet number Pe/N: —'],
  'executar': ['Executar', 'Run'],
  'cancelar': ['Cancelar', 'Cancel'],
  'restaurar': ['Restaurar o exemplo', 'Restore the example'],
  'link': ['Copiar o link deste caso', 'Copy a link to this case'],
  'link.recusado': ['Nenhum link foi feito: {0}', 'No link was made: {0}'],
  'link.copiado': ['Link copiado: {0}', 'Link copied: {0}'],
  'link.mostrado': ['Link deste caso: {0}', 'Link to this case: {0}'],
  'passo.inicio': ['Carregando o programa…', 'Loading the program…'],
  'passo.leitura': ['Lendo a entrada e resolvendo os sete esquemas…', 'Reading the input and solving the seven schemes…'],
  'passo.grafico': ['T.dat e T.gnu escritos; temperaturas médias…', 'T.dat and T.gnu written; mean temperatures…'],
  'passo.listagem': ['Listagem completa; lendo os arquivos…', 'Listing complete; reading the files…'],
  'passo.fim': ['Execução concluída em {0} ms (status {1}).', 'Run finished in {0} ms (status {1}).'],
  'passo.espera': ['(Uma execução com os valores novos espera esta terminar.)', '(A run of the new values waits for this one to end.)'],
  'passo.erro': ['A execução falhou: {0}', 'The run failed: {0}'],
  'nao.convergiu': ['não convergiu: {0} iterações, variação final de T(N) {1}', 'did not converge: {0} iterations, final change of T(N) {1}'],
  'nao.convergiu.passo': ['{0} parou em itmax = {1} sem convergir (variação final de T(N) {2}): a curva não é a solução do esquema.', '{0} stopped at itmax = {1} without converging (final change of T(N) {2}): its curve is not the scheme\'s solution.'],
  'passo.cancelado': ['Execução cancelada.', 'Run cancelled.'],
  'passo.falhou': ['A execução terminou com erro (status {0}).', 'The run ended with an error (status {0}).'],
  'relatorio': ['Relatório do programa', 'The program\'s report'],
  'relatorio.fim': ['O texto termina antes do registro de {0}: acrescente-o (um valor por registro).', 'The text ends before the record of {0}: add it (one value a record).'],
  'relatorio.pe.negativo': ['Com Pe < 0 o escoamento vai no sentido de −x, mas os esquemas deste programa foram escritos para escoamento no sentido de +x: com Pe negativo e poucos volumes alguns deles falham (como o relatório diz), enquanto outros valores de Pe ou de N podem dar certo. Para estudar o escoamento contrário, aumente N ou troque os contornos e use Pe > 0.', 'With Pe < 0 the flow goes towards −x, but this program\'s schemes are written for flow along +x: with a negative Pe and few volumes some of them break down (as the report says), while other values of Pe or N may run. To study the reverse flow, use a larger N, or swap the boundaries and use Pe > 0.'],
  'relatorio.registro': ['Registro {0} de veltrasond.ent marcado no editor.', 'Record {0} of veltrasond.ent marked in the editor.'],
  'latin1': ['A linha {0} tem um caractere que o Latin-1 não representa ({1}): corrija-a antes de executar.', 'Line {0} holds a character Latin-1 cannot hold ({1}): change it before running.'],
  'nome.pergunta': ['O nome do caso está em branco. Com que nome gravar a listagem?', 'The case name is blank. Under what name should the listing be written?'],
  'nome.ok': ['Executar', 'Run'],
  'nome.latin1': ['O nome dado tem um caractere que o Latin-1 não representa ({0}): a listagem não pode ter esse nome.', 'The name given holds a character Latin-1 cannot hold ({0}): the listing cannot have that name.'],
  'nome.cancelar': ['Cancelar', 'Cancel'],
  'vivo': ['Modo ao vivo', 'Live mode'],
  'vivo.explica': ['Cada movimento executa o caso de novo. Acima de N = 1000, ao soltar o controle.', 'Each move runs the case again. Above N = 1000, when the slider is let go.'],
  'vivo.Pe': ['Pe (escala logarítmica, os dois sinais)', 'Pe (logarithmic, both signs)'],
  'vivo.N': ['N (escala logarítmica)', 'N (logarithmic)'],
  'vivo.alfa': ['alfa', 'alfa'],
  'resultado.editado': ['O texto mudou depois da execução mostrada: o gráfico, a listagem e os arquivos (esmaecidos) são do caso anterior. Execute para ver este.', 'The text changed after the run shown: the plot, the listing and the files (dimmed) are the earlier case\'s. Run to see this one.'],
  'resultado.falhou': ['A última execução terminou com erro: o gráfico (esmaecido) é de uma execução anterior.', 'The last run ended with an error: the plot (dimmed) is an earlier run\'s.'],
  'grafico': ['Gráfico', 'Plot'],
  'grafico.vazio': ['Execute o caso para ver o gráfico.', 'Run the case to see the plot.'],
  'grafico.curvas': ['Curvas', 'Curves'],
  'grafico.zoom.mais': ['Aproximar', 'Zoom in'],
  'grafico.zoom.menos': ['Afastar', 'Zoom out'],
  'grafico.zoom.todo': ['Ver tudo', 'Show all'],
  'grafico.esquerda': ['◀', '◀'],
  'grafico.direita': ['▶', '▶'],
  'grafico.esquerda.aria': ['Deslocar para a esquerda', 'Pan left'],
  'grafico.direita.aria': ['Deslocar para a direita', 'Pan right'],
  'grafico.png': ['Salvar como PNG', 'Save as PNG'],
  'grafico.descricao': ['Gráfico de T contra x: a solução analítica como linha e os sete esquemas como marcadores. Arraste para aproximar; duplo clique para ver tudo; um clique escolhe o volume cuja equação o esquema explicado mostra (o campo Volume i também o escolhe).', 'Plot of T against x: the analytic solution as a line and the seven schemes as markers. Drag to zoom; double-click to show all; a click picks the volume whose equation the scheme explained shows (the Volume i field picks it too).'],
  'listagem': ['Listagem', 'Listing'],
  'listagem.vazia': ['Execute o caso para ver a listagem.', 'Run the case to see the listing.'],
  'listagem.cortada': ['… {0} linhas omitidas aqui (o arquivo baixado tem todas) …', '… {0} lines left out here (the downloaded file has them all) …'],
  'arquivos': ['Arquivos da execução', 'The run\'s files'],
  'arquivos.bytes': ['{0} bytes', '{0} bytes'],
  'arquivos.pasta': ['pasta', 'folder'],
  'endereco.erro': ['O endereço não traz um caso válido ({0}); a página ficou com o caso que tinha.', 'The address holds no valid case ({0}); the page keeps the case it had.'],
  'endereco.codificacao': ['o valor de {0} está mal codificado', 'the value of {0} is badly encoded'],
  'endereco.desconhecido': ['"{0}" não é um dos sete valores', '"{0}" is not one of the seven values'],
  'endereco.falta': ['falta {0}', '{0} is missing'],
  'endereco.caso': ['o nome do caso está em branco', 'the case name is blank'],
  'endereco.caracteres': ['{0} tem caracteres que o Latin-1 não representa', '{0} holds characters Latin-1 cannot hold'],
  'endereco.pasta': ['o nome do caso "{0}" sairia da pasta da execução (começa com /, tem um componente .. ou é .)', 'the case name "{0}" would leave the run\'s folder (it begins with /, has a .. component or is .)'],
  'endereco.grande': ['o endereço tem {0} caracteres, mais do que os {1} de um caso; começa com "{2}"', 'the address holds {0} characters, more than a case\'s {1}; it begins "{2}"'],
  'endereco.longo': ['{0} tem mais de {1} caracteres', '{0} is longer than {1} characters'],
  'endereco.inteiro': ['{0} = "{1}" não é um número inteiro', '{0} = "{1}" is not a whole number'],
  'endereco.numero': ['{0} = "{1}" não é um número', '{0} = "{1}" is not a number'],
  'estudo.executar': ['Executar o estudo', 'Run the study'],
  'estudo.rodando': ['Resolvendo os esquemas escolhidos em cada malha do estudo…', 'Solving the chosen schemes on each of the study\'s meshes…'],
  'estudo.grafico': ['Tabela escrita; desenhando o gráfico…', 'Table written; drawing the plot…'],
  'estudo.espera': ['O estudo espera a execução em curso terminar.', 'The study waits for the run in progress to end.'],
  'estudo.superado': ['O estudo não foi executado: um pedido mais novo tomou o seu lugar na espera.', 'The study was not run: a newer request took its place in the wait.'],
  'passo.espera.estudo': ['(Esta execução espera o estudo em curso terminar.)', '(This run waits for the study in progress to end.)'],
  'estudo.tabela': ['Tabela', 'Table'],
  'estudo.indisponivel': ['Este estudo não está nesta página.', 'This study is not in this page.'],
  'convergencia.explica': ['Resolve os esquemas escolhidos abaixo em malhas N, 2N, … a partir do N do caso e mostra o erro máximo (L-inf) contra N, com as inclinações de ordem 1 e 2.', 'Solves the schemes chosen below on meshes N, 2N, … from the case\'s N and shows the largest error (L-inf) against N, with the order-1 and order-2 slopes.'],
  'convergencia.malhas': ['Malhas', 'Meshes'],
  'esquemas.estudo': ['Esquemas do estudo (os sete do programa e os extras)', 'The study\'s schemes (the program\'s seven and the extra ones)'],
  'esquemas.grafico': ['Esquemas extras no gráfico (calculados pelo programa com a mesma entrada; a listagem, T.dat e T.gnu continuam com os sete)', 'Extra schemes on the plot (computed by the program on the same input; the listing, T.dat and T.gnu keep the seven)'],
  'extras.convergiu': ['{0}: convergiu em {1} iterações.', '{0}: converged in {1} iterations.'],
  'extras.nao.convergiu': ['{0}: parou em itmax sem convergir (a curva não é a solução do esquema).', '{0}: stopped at itmax without converging (its curve is not the scheme\'s solution).'],
  'esquemas.beta': ['β do sweby, de 1 a 2', 'sweby\'s β, from 1 to 2'],
  'convergencia.eixo.x': ['N (volumes de controle)', 'N (control volumes)'],
  'convergencia.eixo.y': ['L-inf do erro', 'L-inf of the error'],
  'curva.analitico': ['Analítico', 'Analytic'],
  'convergencia.ordem': ['ordem {0}', 'order {0}'],
  'varredura.explica': ['Resolve os esquemas escolhidos abaixo no N do caso para uma faixa de Pe e mostra o erro máximo e a ultrapassagem contra |Pe/N|.', 'Solves the schemes chosen below at the case\'s N over a range of Pe and shows the largest error and the overshoot against |Pe/N|.'],
  'varredura.negativo': ['Também Pe < 0', 'Pe < 0 too'],
  'varredura.erro': ['Erro máximo (L-inf)', 'Largest error (L-inf)'],
  'varredura.ultrapassagem': ['Ultrapassagem', 'Overshoot'],
  'pular': ['Ir para o conteúdo', 'Skip to the content'],
};

/** @type {Idioma} */
let atual = 'pt';

/** @returns {Idioma} */
export function idioma() {
  return atual;
}

/**
 * @param {string} chave
 * @param {...(string|number)} args
 * @returns {string}
 */
export function t(chave, ...args) {
  const par = TEXTOS[chave];
  const s = par ? par[atual === 'pt' ? 0 : 1] : chave;
  return s.replace(/\{(\d)\}/g, (_, k) => String(args[Number(k)] ?? ''));
}

/**
 * Puts the language's words in every marked element under raiz.
 * @param {Idioma} novo
 * @param {ParentNode} raiz
 */
export function aplica(novo, raiz) {
  atual = novo;
  if (raiz instanceof Document) raiz.documentElement.lang = novo === 'pt' ? 'pt-BR' : 'en';
  for (const el of raiz.querySelectorAll('[data-t]')) el.textContent = t(/** @type {string} */ (el.getAttribute('data-t')));
  for (const el of raiz.querySelectorAll('[data-t-aria]')) el.setAttribute('aria-label', t(/** @type {string} */ (el.getAttribute('data-t-aria'))));
  for (const el of raiz.querySelectorAll('[data-t-title]')) el.setAttribute('title', t(/** @type {string} */ (el.getAttribute('data-t-title'))));
}
