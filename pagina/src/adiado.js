// A view's drawing after a run, kept out of the frame that shows the plot:
// asked for, it is drawn once the frame after the request has been painted
// while the view is on screen; off it, once the requests rest (a slider
// held still), or when it comes into view if that is sooner.  A view off
// screen is thus never left to take its height as it scrolls into view,
// which would push what lies below it away from a reader scrolling to it.
// Requests in between are one drawing.  While one waits the view's element
// carries data-pendente, so that a test can wait for it to be drawn.

/** ms without a request before a view off screen is drawn */
const REPOUSO = 400;

export class Adiado {
  /**
   * @param {HTMLElement} raiz
   * @param {() => void} desenha
   */
  constructor(raiz, desenha) {
    this.raiz = raiz;
    this.desenha = desenha;
    this.visivel = false;
    this.agendado = false;
    /** @type {ReturnType<typeof setTimeout> | undefined} */
    this.repouso = undefined;
    new IntersectionObserver((es) => {
      this.visivel = es.some((e) => e.isIntersecting);
      if (this.visivel && raiz.dataset.pendente) this.agenda();
    }).observe(raiz);
  }

  pede() {
    this.raiz.dataset.pendente = '1';
    clearTimeout(this.repouso);
    if (this.visivel) this.agenda();
    else this.repouso = setTimeout(() => this.agenda(), REPOUSO);
  }

  agenda() {
    if (this.agendado) return;
    this.agendado = true;
    clearTimeout(this.repouso);
    requestAnimationFrame(() => setTimeout(() => {
      this.agendado = false;
      if (!this.raiz.dataset.pendente) return;
      delete this.raiz.dataset.pendente;
      this.desenha();
    }, 0));
  }
}
