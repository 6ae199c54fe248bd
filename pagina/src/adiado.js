// A view's drawing after a run, kept out of the frame that shows the plot:
// asked for, it is drawn once the frame after the request has been painted,
// and only while the view is on screen (off it, when it comes into view).
// Requests in between are one drawing.  While one waits the view's element
// carries data-pendente, so that a test can wait for it to be drawn.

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
    new IntersectionObserver((es) => {
      this.visivel = es.some((e) => e.isIntersecting);
      if (this.visivel && raiz.dataset.pendente) this.agenda();
    }).observe(raiz);
  }

  pede() {
    this.raiz.dataset.pendente = '1';
    if (this.visivel) this.agenda();
  }

  agenda() {
    if (this.agendado) return;
    this.agendado = true;
    requestAnimationFrame(() => setTimeout(() => {
      this.agendado = false;
      if (!this.raiz.dataset.pendente) return;
      delete this.raiz.dataset.pendente;
      this.desenha();
    }, 0));
  }
}
