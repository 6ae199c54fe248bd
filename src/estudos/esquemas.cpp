/*
 * Turns the --esquemas list into EsquemaDoEstudo entries and sends each one to its solver. One of
 * the program's seven carries its Esquema in proprio; an extra leaves proprio empty and fills
 * extra instead. resolve_do_estudo, iterativo and the legend all branch on that choice, and
 * aloca_extras must run before any extra is solved.
 */
#include "estudos/esquemas.hpp"

#include <algorithm>

#include "base/erro.hpp"
#include "estudos/registros.hpp"
#include "program/dicas.hpp"

namespace vs::estudos {
namespace {

EsquemaDoEstudo proprio(Esquema s) { return {nome_do_esquema(s), s, {}}; }

// nome is copied into r.nome before it is moved into the extra, so both keep the item's text.
EsquemaDoEstudo extra(Extra t, Real beta, std::string nome) {
  EsquemaDoEstudo r;
  r.nome = nome;
  r.extra = {t, beta, std::move(nome)};
  return r;
}

// Two extras match when their type and beta match, so sweby:1.5 and sweby:1.50 count as the same
// scheme; one of the seven never matches an extra.
bool mesmo(const EsquemaDoEstudo& a, const EsquemaDoEstudo& b) {
  if (a.proprio || b.proprio) return a.proprio == b.proprio;
  return a.extra.tipo == b.extra.tipo && a.extra.beta == b.extra.beta;
}

}  // namespace

const std::vector<EsquemaDoEstudo>& os_sete() {
  static const std::vector<EsquemaDoEstudo> l = [] {
    std::vector<EsquemaDoEstudo> r;
    for (Esquema s : kTodosEsquemas) r.push_back(proprio(s));
    return r;
  }();
  return l;
}

std::vector<EsquemaDoEstudo> le_esquemas(const Argumento& a) {
  const std::string palavra = std::string(a.nome) + " " + std::string(a.valor);
  std::vector<EsquemaDoEstudo> l;
  for (const std::string_view item : itens(a)) {
    std::optional<EsquemaDoEstudo> s;
    for (Esquema p : kTodosEsquemas)
      if (item == nome_do_esquema(p)) s = proprio(p);
    // sweby is skipped here; it is taken only in the sweby:B form below.
    for (Extra t : kExtras)
      if (t != Extra::sweby && item == nome_do_extra(t)) s = extra(t, 0.0, std::string(item));
    if (item.starts_with("sweby:")) {
      double beta = 0.0;
      // substr(6) drops "sweby:". The negated range test also refuses NaN. For example, sweby:1.5
      // gives beta 1.5, and sweby:2.5 throws.
      if (!real(item.substr(6), beta) || !(beta >= 1.0 && beta <= 2.0))
        throw ErroUso{palavra + ": sweby:B needs a number B from 1 to 2"};
      s = extra(Extra::sweby, beta, std::string(item));
    }
    if (!s) throw ErroUso{palavra + ": unknown scheme \"" + std::string(item) + "\""};
    for (const EsquemaDoEstudo& antes : l)
      if (mesmo(antes, *s)) throw ErroUso{palavra + ": " + std::string(item) + " given twice"};
    l.push_back(std::move(*s));
  }
  if (l.empty()) throw ErroUso{palavra + ": no scheme given"};
  return l;
}

const std::string& uso_dos_esquemas() {
  static const std::string u =
      "       --esquemas LIST: the schemes, in this order (default UDS,CDS,Exato,Alfa,TVD,ADS,Quick);\n"
      "         besides those, hibrido, potencia, minmod, vanleer, vanalbada, mc, koren, umist,\n"
      "         ospre, smart, superbee, sweby:B (1 <= B <= 2)\n";
  return u;
}

bool iterativo(const EsquemaDoEstudo& s) {
  return s.proprio ? iterativo(*s.proprio) : iterativo(s.extra);
}

const Vetor& resolve_do_estudo(Estado& e, const EsquemaDoEstudo& s, VetoresExtra& v,
                               Iteracao& it) {
  if (s.proprio) {
    resolve_esquema(e, *s.proprio, it);
    return solucao(e, *s.proprio);
  }
  // Only the extra's call is wrapped. Its failure becomes an ErroExecucao with its hint, plus the
  // zero-pivot hint when it failed in the solver; faults from the seven pass through unchanged.
  try {
    resolve_extra(e, s.extra, v, it);
  } catch (const FalhaExtra& falha) {
    ErroExecucao r(falha.what());
    r.dica(falha.dica());
    if (falha.etapa == FalhaNumerica::Etapa::solver) r.dica(dicas::pivo_nulo(s.nome, e.Pe_malha));
    throw r;
  }
  // The reference is to v.T, which the next extra solved into v overwrites.
  return v.T;
}

bool tem_extras(const std::vector<EsquemaDoEstudo>& l) {
  return std::any_of(l.begin(), l.end(), [](const EsquemaDoEstudo& s) { return !s.proprio; });
}

void aloca_extras(VetoresExtra& v, std::int32_t N) {
  if (!v.aloca(N))
    throw ErroExecucao("allocating the extra schemes' arrays for N = " + std::to_string(N) +
                       " control volumes: not enough memory");
}

void escreve_legenda_dos_extras(Canal& c, const std::vector<EsquemaDoEstudo>& l) {
  bool familia = false, limitador = false;
  // Non-iterative extras fall under the family block (hibrido, potencia) and iterative ones under
  // the limiter block; each block is written at most once.
  for (const EsquemaDoEstudo& s : l)
    if (!s.proprio) (iterativo(s.extra) ? limitador : familia) = true;
  if (!familia && !limitador) return;
  linha(c, "     Esquemas extras, com F = Pe, D = 1/dx e P = Pe/N (nas fronteiras, meia c\xE9lula:");
  linha(c, "               D = 2/dx e P/2):");
  if (familia) {
    linha(c, "     hibrido  = a_E = D max(0, 1 - |P|/2) + max(-F, 0): CDS para |P| < 2, upwind");
    linha(c, "               sem difus\xE3o al\xE9m;");
    linha(c, "     potencia = a_E = D max(0, (1 - |P|/10)^5) + max(-F, 0).");
  }
  if (limitador) {
    linha(c, "     limitadores (minmod, vanleer, vanalbada, mc, koren, umist, ospre, smart, superbee,");
    linha(c, "               sweby:B) = face T_U + psi(r)/2 (T_D - T_U), r = gradiente a montante /");
    linha(c, "               gradiente a jusante, psi = 0 para r <= 0; os pesos e as linhas do TVD,");
    // The literal is split so that the hex escape \xF5 does not swallow the e that follows, which
    // is a hex digit.
    linha(c, "               substitui\xE7\xF5" "es sucessivas com itmax e tol; Pe < 0 pela imagem espelhada.");
  }
}

}  // namespace vs::estudos
