// The look-aheads' memory: what their answers depend on, as numbers. Each
// subject's state gets a number (kept until the subject changes), and the
// state of a group code's subjects, of a teacher's subjects or of the
// candidate list being filled is named by those numbers.
#include "engine/motor.h"

namespace tarvelo {

namespace {

// Kinds of content, so that different kinds never share a number.
enum : std::uint64_t { kDesujeto = 1, kDeclase = 2, kDedocente = 3, kDelista = 4 };

}  // namespace

void Motor::Limitarmemoria(std::size_t numeros, std::size_t palabras, std::size_t maximo) {
  limites = Limites{numeros, palabras, maximo};
  numerador = Numerador(numeros, palabras);
  respuestas = Respuestas(maximo);
  ++epoca;
}

void Motor::Olvidar() {
  numerador.Vaciar();
  respuestas.Vaciar();
  std::fill(numerosdesujeto.begin(), numerosdesujeto.end(), Numerador::kNinguno);
  ++epoca;
}

std::uint32_t Motor::Numerar(const std::uint64_t* p, std::uint32_t n) {
  const std::uint32_t numero = numerador.Numero(p, n);
  // Full: everything goes, and this content stays without a number.
  if (numero == Numerador::kNinguno) Olvidar();
  return numero;
}

void Motor::Anotar(const Respuestas::Clave& c, std::uint32_t epocadelaclave, bool viable) {
  // A key numbered before the memory was emptied names nothing now.
  if (epocadelaclave != epoca) return;
  if (!respuestas.Guardar(c, viable)) Olvidar();
}

std::uint32_t Motor::Numerodesujeto(std::int32_t i) {
  if (numerosdesujeto[i] != Numerador::kNinguno) return numerosdesujeto[i];
  // Cells "1" with the available count and cells "2" with the hours left,
  // each count in its word's ten spare bits; a count outside 0..1022 (only
  // from a record from outside) marks the first word with 1023 and follows
  // in a word of its own.
  const Estadodeasignatura& e = trabajo[i];
  std::uint64_t w[4] = {(kDesujeto << 56) | std::uint32_t(i)};
  std::uint32_t n = 3;
  if (e.horasdisponibles >= 0 && e.horasdisponibles < 1023 && e.horassemanales >= 0 &&
      e.horassemanales < 1023) {
    w[1] = e.libres | (std::uint64_t(e.horasdisponibles) << kCeldas);
    w[2] = e.colocadas | (std::uint64_t(e.horassemanales) << kCeldas);
  } else {
    w[1] = e.libres | (std::uint64_t(1023) << kCeldas);
    w[2] = e.colocadas;
    w[3] = (std::uint64_t(std::uint32_t(e.horassemanales)) << 32) |
           std::uint32_t(e.horasdisponibles);
    n = 4;
  }
  return numerosdesujeto[i] = Numerar(w, n);
}

// Words: the kind and who, then the subjects' numbers two to a word.
std::uint32_t Motor::Numerodesujetos(std::uint64_t cabeza,
                                     const std::vector<std::int32_t>& sujetos) {
  palabras.clear();
  palabras.push_back(cabeza);
  const std::uint32_t cuando = epoca;
  for (std::size_t j = 0; j < sujetos.size(); ++j) {
    const std::uint32_t n = Numerodesujeto(sujetos[j]);
    // The memory was emptied: the numbers gathered so far mean nothing now.
    if (n == Numerador::kNinguno || epoca != cuando) return Numerador::kNinguno;
    if (j % 2 == 0) palabras.push_back(n);
    else palabras.back() |= std::uint64_t(n) << 32;
  }
  return Numerar(palabras.data(), std::uint32_t(palabras.size()));
}

std::uint32_t Motor::Numerodeclase(std::int32_t clase) {
  Numeroguardado& g = numerosdeclase[std::size_t(clase)];
  if (g.sello == sellos[std::size_t(clase)] && g.epoca == epoca) return g.numero;
  const std::uint32_t n =
      Numerodesujetos((kDeclase << 56) | std::uint32_t(clase), porclase[std::size_t(clase)]);
  g = {sellos[std::size_t(clase)], epoca, n};
  return n;
}

std::uint32_t Motor::Numerodedocente(std::int32_t docente) {
  Numeroguardado& g = numerosdedocente[std::size_t(docente)];
  if (g.sello == sellosdocente[std::size_t(docente)] && g.epoca == epoca) return g.numero;
  const std::uint32_t n = Numerodesujetos((kDedocente << 56) | std::uint32_t(docente),
                                          pordocente[std::size_t(docente)]);
  g = {sellosdocente[std::size_t(docente)], epoca, n};
  return n;
}

std::uint32_t Motor::Numerodelista(const Listadecandidatas& lista) {
  // The list is all of one group code, so that code's stamp covers it.
  const std::uint64_t sello = sellos[std::size_t(fijos[lista[0]].clase)];
  Numeroguardado& g = numerodelista;
  if (g.sello == sello && g.epoca == epoca && generaciondelnumero == generacion) return g.numero;
  const std::uint32_t n = Numerodesujetos((kDelista << 56) | std::uint32_t(lista.size()), lista);
  g = {sello, epoca, n};
  generaciondelnumero = generacion;
  return n;
}

}  // namespace tarvelo
