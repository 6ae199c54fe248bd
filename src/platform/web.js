// The host's side of the web build's platform unit (web.cpp), an emscripten
// JS library linked into every program of the web build.
//
// Each function asks the host object Module.anfitriao first, when it has
// the method: that is how the page (web/modulo.js) takes the title, the
// command lines, the report and sets the clock.  Without one, the defaults
// are those of a program run by node, the test host: the title on a
// terminal stderr, the command line through /bin/sh with the helpers'
// folder after PATH, the report on stderr, the clock from Date, the
// program's folder that of the .js file.  In a browser without a host the
// commands, the title and the report go nowhere.
//
// Texts cross as Latin-1 bytes: a JS string of char codes 0..255.

mergeInto(LibraryManager.library, {
  $vs_web_latin1: function(p, n) {
    var s = '';
    for (var i = 0; i < n; ++i) s += String.fromCharCode(HEAPU8[p + i]);
    return s;
  },

  $vs_web_anfitriao: function(metodo) {
    var a = Module['anfitriao'];
    return a && typeof a[metodo] === 'function' ? a[metodo].bind(a) : null;
  },

  vs_web_titulo__deps: ['$vs_web_latin1', '$vs_web_anfitriao'],
  vs_web_titulo: function(p, n) {
    var texto = vs_web_latin1(p, n);
    var f = vs_web_anfitriao('titulo');
    if (f) return f(texto);
    // As on Linux: the terminal-title escape sequence, in UTF-8, only when
    // stderr is a terminal.
    if (ENVIRONMENT_IS_NODE && process.stderr.isTTY)
      require('fs').writeSync(2, '\x1b]0;' + texto + '\x07');
  },

  // Runs the command line and waits for it to end: 0 when it could not be
  // started, 2 when it ended by SIGINT, else 1.  Under node: /bin/sh -c with the line's bytes unchanged (a
  // line with bytes above 0x7F reaches sh as printf escapes that it turns
  // back into those bytes, since node passes arguments as UTF-8); PATH is
  // the user's, or the system's default, with the helpers' folder after it,
  // so that the user's own notepad and wgnuplot come first.
  vs_web_comando__deps: ['$vs_web_latin1', '$vs_web_anfitriao'],
  vs_web_comando: function(p, n, ajudantes) {
    var linha = vs_web_latin1(p, n);
    var f = vs_web_anfitriao('comando');
    if (f) {
      f(linha);
      return 1;
    }
    if (!ENVIRONMENT_IS_NODE) return 0;
    var cp = require('child_process'), path = require('path'), fs = require('fs');
    var env = Object.assign({}, process.env);
    var caminho = env.PATH;
    if (caminho === undefined) {
      try {
        caminho = cp.execFileSync('getconf', ['PATH'], {encoding: 'latin1'}).trim();
      } catch (e) {
        caminho = '/usr/bin:/bin';
      }
    }
    var pasta = path.resolve(scriptDirectory, UTF8ToString(ajudantes));
    try {
      if (fs.statSync(pasta).isDirectory() && pasta.indexOf(':') < 0) caminho += ':' + pasta;
    } catch (e) {
    }
    env.PATH = caminho;
    var args = ['-c', linha];
    if (/[^\x00-\x7f]/.test(linha)) {
      var escapada = '';
      for (var i = 0; i < linha.length; ++i) {
        var c = linha.charCodeAt(i);
        escapada += c === 0x5c ? '\\\\' : c > 0x7f ? '\\0' + c.toString(8) : linha[i];
      }
      args = ['-c', 'eval "$(printf \'%b\' "$1")"', 'sh', escapada];
    }
    var r = cp.spawnSync('/bin/sh', args, {stdio: 'inherit', env: env});
    return r.error ? 0 : r.signal === 'SIGINT' ? 2 : 1;
  },

  vs_web_relato__deps: ['$vs_web_latin1', '$vs_web_anfitriao'],
  vs_web_relato: function(p, n) {
    var texto = vs_web_latin1(p, n);
    var f = vs_web_anfitriao('relato');
    if (f) return f(texto);
    if (ENVIRONMENT_IS_NODE) require('fs').writeSync(2, Buffer.from(texto, 'latin1'));
  },

  // year, month, day, offset from universal time in minutes (east
  // positive), hour, minutes, seconds, milliseconds: the host's
  // agora() when it has one, else the local clock of Date.
  vs_web_agora__deps: ['$vs_web_anfitriao'],
  vs_web_agora: function(destino) {
    var f = vs_web_anfitriao('agora');
    var p = f ? f() : null;
    if (!p) {
      var d = new Date();
      p = [d.getFullYear(), d.getMonth() + 1, d.getDate(), -d.getTimezoneOffset(),
           d.getHours(), d.getMinutes(), d.getSeconds(), d.getMilliseconds()];
    }
    for (var i = 0; i < 8; ++i) HEAP32[(destino >> 2) + i] = p[i];
  },

  // The folder of the program's .js file under node (where an install
  // keeps the examples beside it); the page has none.  Returns the length
  // k of the UTF-8 path, written to destino with its terminating zero only
  // when both fit in n bytes (k < n): web.cpp reads it under the same rule.
  vs_web_pasta_do_programa: function(destino, n) {
    if (!ENVIRONMENT_IS_NODE || Module['anfitriao'] || !scriptDirectory) return 0;
    var pasta = scriptDirectory.replace(/\/+$/, '');
    var k = lengthBytesUTF8(pasta);
    if (k < n) stringToUTF8(pasta, destino, n);
    return k;
  },

  // 1 when the run's files are a folder of their own that the host reads
  // back (the page's module: the host has pastaPropria()), so that a name
  // outside it is refused; 0 for the program under node, on the real disk.
  vs_web_pasta_propria__deps: ['$vs_web_anfitriao'],
  vs_web_pasta_propria: function() {
    var f = vs_web_anfitriao('pastaPropria');
    return f && f() ? 1 : 0;
  },
});
