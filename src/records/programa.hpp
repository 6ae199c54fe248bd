// The parsed form of an edit-descriptor list, shared by its parser
// (analise.cpp) and the write statement (formato.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/formato.hpp"

namespace vs {

struct Formato::Programa {
  enum class Op : std::uint8_t {
    texto,    // a: offset in textos, b: length
    barra,    // ends the record
    move_x,   // a: columns to the right
    move_t,   // a: column (1-based)
    escala,   // a: k
    campo_i,  // a: w
    campo_a,  // a: w, or -1 for the length of the text
    campo_e,  // a: w, b: d
    abre,     // a: repeat count, b: index of its fecha
    fecha,    // b: index of its abre
    fim,      // the ")" that closes the list
  };
  struct Item {
    Op op;
    std::int32_t a = 0, b = 0;
  };
  static constexpr int profundidade_max = 32;

  std::vector<Item> itens;
  std::string textos;        // the texts of the list, back to back
  std::size_t reinicio = 0;  // where a list run out with values left resumes
  bool reinicio_tem_dado = false;

  // A list of data descriptors, scale factors and groups only (no text,
  // positioning or "/"), written with exactly one value per data descriptor
  // of one pass, gives one record: the fields side by side.  plano is that
  // pass, each field with the scale factor in force; empty for any other
  // list (or a pass of more than kPlanoMax fields).
  struct Campo {
    Op op;
    std::int32_t w, d, k;
  };
  static constexpr std::size_t kPlanoMax = 1024;
  std::vector<Campo> plano;
  // The record's width when every field of plano takes a short way of
  // campos.hpp (E with scale factor 1 and campos::E1_curto, I of at most
  // campos::kCampoICurto columns), so that the whole record can be laid out
  // in room taken once; else 0.
  std::size_t largura_curta = 0;
};

// The repeat counts of the open groups while a list is walked.
struct PilhaDeGrupos {
  std::array<std::int32_t, Formato::Programa::profundidade_max> conta;
  int topo = 0;

  // The walk at a group's "(" (it), at pos: its repeat count starts.  At
  // its ")": back to its start while repeats remain, else past it.
  void passo(const Formato::Programa::Item& it, std::size_t& pos) {
    if (it.op == Formato::Programa::Op::abre) {
      conta[topo++] = it.a;
      ++pos;
    } else if (--conta[topo - 1] > 0) {
      pos = static_cast<std::size_t>(it.b) + 1;
    } else {
      --topo;
      ++pos;
    }
  }
};

inline bool eh_dado(Formato::Programa::Op op) {
  using Op = Formato::Programa::Op;
  return op == Op::campo_i || op == Op::campo_a || op == Op::campo_e;
}

}  // namespace vs
