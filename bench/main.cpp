// tarvelo-bench: a developer's tool for measuring the timetable engine.
//   tarvelo-bench gen --size tiny|small|medium|large|real --seed N --out DIR
//                     [--variant normal|tight|infeasible|pigeonhole|hard]
//   tarvelo-bench run --data DIR --turno N [--mode 0|1|race|complete] [--limit SECONDS]
//                     [--engine fast|reference|literal] [--complete on|off] [--helpers N]
//                     [--share on|off]
//   tarvelo-bench compare --size S[,S...] --seeds A..B [--variant V] [--limit SECONDS]
//                         [--stop SECONDS] [--modes 0,1,race|none]
//   tarvelo-bench outcomes --size S[,S...] --variant V[,V...] --seeds A..B [--complete on|off]
//                          [--limit SECONDS] [--helpers N]
//   tarvelo-bench pages --data DIR --turno N --out DIR
// `run` writes DIR's timetable file for the shift, checks it against the
// records and prints one JSON line. `compare` runs both engines on the same
// generated schools and prints their median times, ratio and peak memory.
// `outcomes` runs the program's run on generated schools and prints how it
// ended on each kind, with times and peak memory. `pages` times the viewer's
// pages of all teachers and of all groups of DIR's shift (its timetable
// written by `run`) and prints one JSON line.
#include <boost/filesystem.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "bench/carrera.h"
#include "bench/comparacion.h"
#include "bench/desenlaces.h"
#include "bench/escuela.h"
#include "bench/paginas.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"

namespace {

int Uso() {
  std::cerr << "uso:\n"
               "  tarvelo-bench gen --size tiny|small|medium|large|real --seed N --out DIR"
               " [--variant normal|tight|infeasible|pigeonhole|hard]\n"
               "  tarvelo-bench run --data DIR --turno N [--mode 0|1|race|complete] [--limit SEGUNDOS]"
               " [--engine fast|reference|literal] [--complete on|off] [--helpers N] [--share on|off]\n"
               "  tarvelo-bench compare --size tiny|small|medium|large|real[,...] --seeds A..B"
               " [--variant normal|tight|infeasible|pigeonhole|hard] [--limit SEGUNDOS] [--stop SEGUNDOS]"
               " [--modes 0,1,race|none]\n"
               "  tarvelo-bench outcomes --size S[,S...] --variant V[,V...] --seeds A..B"
               " [--complete on|off] [--limit SEGUNDOS] [--helpers N]\n"
               "  tarvelo-bench pages --data DIR --turno N --out DIR\n";
  return 2;
}

std::string Json(const std::string& texto) {
  std::string r = "\"";
  for (unsigned char c : texto) {
    if (c == '"' || c == '\\') {
      r += '\\';
      r += char(c);
    } else if (c < 0x20) {
      char b[8];
      std::snprintf(b, sizeof b, "\\u%04x", c);
      r += b;
    } else {
      r += char(c);
    }
  }
  return r + "\"";
}

// The folder as an absolute path ending in "/": the project's file functions
// never write through a relative one.
std::string Carpeta(const std::string& c) {
  std::string r = boost::filesystem::absolute(c).lexically_normal().string();
  if (r.empty() || r.back() != '/') r += '/';
  return r;
}

std::string Contadores(const tarvelo::Contadores& c) {
  std::ostringstream o;
  o << "\"starts\":" << c.arranques << ",\"fills\":" << c.llenados
    << ",\"lookaheads\":" << c.anticipaciones << ",\"solutions\":" << c.soluciones;
  return o.str();
}

int Generar(std::map<std::string, std::string>& op) {
  banco::Tamano tamano;
  if (!banco::Tamanodetexto(op["--size"], tamano) || op["--seed"].empty() || op["--out"].empty())
    return Uso();
  banco::Variante variante;
  if (!banco::Variantedetexto(op["--variant"], variante)) return Uso();
  const auto escuela = banco::Generarescuela(tamano, std::stoull(op["--seed"]), variante);
  const std::string salida = Carpeta(op["--out"]);
  banco::Crearcarpeta(salida);
  banco::Escribirescuela(salida, escuela, 1);
  return 0;
}

int Ejecutar(std::map<std::string, std::string>& op) {
  if (op["--data"].empty() || op["--turno"].empty()) return Uso();
  const std::string carpeta = Carpeta(op["--data"]);
  const std::int32_t turno = std::int32_t(std::stol(op["--turno"]));
  std::optional<std::int32_t> modo;
  const std::string m = op["--mode"].empty() ? "race" : op["--mode"];
  if (m == "0" || m == "1") modo = std::stoi(m);
  else if (m != "race" && m != "complete") return Uso();
  const double limite = op["--limit"].empty() ? 0 : std::stod(op["--limit"]);
  banco::Cualmotor cual;
  if (!banco::Motordetexto(op["--engine"], cual)) return Uso();
  // The race runs with the complete search as in the program, unless it is
  // off; a mode alone runs alone.
  bool completa = true;
  if (!banco::Completadetexto(op["--complete"], completa)) return Uso();
  std::optional<std::int32_t> ayudantes;
  if (!op["--helpers"].empty()) ayudantes = std::int32_t(std::stol(op["--helpers"]));
  // The two engines share their failed first fills unless told not to.
  bool compartir = true;
  if (!banco::Completadetexto(op["--share"], compartir)) return Uso();
  banco::Participantes quienes = banco::Participantes::carrera;
  if (m == "complete") quienes = banco::Participantes::completa;
  else if (m == "race" && completa) quienes = banco::Participantes::carreraycompleta;

  banco::Escuela escuela;
  std::string error;
  if (!banco::Leerescuela(carpeta, turno, escuela, error)) {
    std::cout << "{\"result\":\"error\",\"error\":" << Json(error) << "}\n";
    return 1;
  }
  tarvelo::Estadodecorrida corrida;
  const banco::Resultadodecarrera r =
      banco::Correr(escuela, turno, carpeta, modo, corrida, limite, cual, quienes, ayudantes, compartir);

  std::ostringstream o;
  o.setf(std::ios::fixed);
  o.precision(3);
  const banco::Desenlace desenlace = banco::Desenlacede(r, error);
  o << "{\"result\":\"" << banco::Nombrededesenlace(desenlace) << "\"";
  if (!error.empty()) o << ",\"error\":" << Json(error);
  const std::string quien = banco::Quienescribio(r);
  o << ",\"writer\":" << (quien.empty() ? "null" : Json(quien));
  if (r.ganador >= 0) o << ",\"mode\":" << r.motores[std::size_t(r.ganador)].modo;
  else o << ",\"mode\":null";
  o << ",\"seconds\":" << r.segundos;
  if (r.detenido) o << ",\"stop_ms\":" << r.detencion * 1000;
  if (!r.motores.empty()) {
    double carrera = 0;
    for (const auto& e : r.motores) carrera = std::max(carrera, e.segundos);
    o << ",\"race_seconds\":" << carrera;
  }
  if (r.completa.corrio)
    o << ",\"complete\":\""
      << (r.completa.escrito     ? "wrote"
          : r.completa.imposible ? "impossible"
          : r.completa.error.empty() ? "none"
                                     : "error")
      << "\",\"complete_seconds\":" << r.completa.segundos
      << ",\"complete_score\":" << r.completa.puntaje
      << ",\"complete_first_score\":" << r.completa.puntajeinicial;
  if (!r.motores.empty()) {
    const auto& e = r.motores[std::size_t(r.ganador >= 0 ? r.ganador : 0)];
    o << ",\"score\":" << (r.completa.escrito ? r.completa.puntaje : e.mejorpuntaje) << ","
      << Contadores(e.contadores);
    if (r.motores.size() > 1) {
      o << ",\"engines\":[";
      for (std::size_t i = 0; i < r.motores.size(); ++i)
        o << (i ? "," : "") << "{\"mode\":" << r.motores[i].modo
          << ",\"wrote\":" << (r.motores[i].escrito ? "true" : "false")
          << ",\"seconds\":" << r.motores[i].segundos
          << ",\"score\":" << r.motores[i].mejorpuntaje << "," << Contadores(r.motores[i].contadores)
          << "}";
      o << "]";
    }
  }
  if (r.ganador >= 0 || r.completa.escrito) {
    std::ifstream f(carpeta + tarvelo::Archivosdelturno(turno).ordenacion, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(f),
                                           std::istreambuf_iterator<char>()};
    const auto fallas = oraculo::Verificarbytes(escuela.asignaturas, bytes);
    o << ",\"oracle\":" << (fallas.empty() ? Json("ok") : Json(fallas.front()));
    if (fallas.size() > 1) o << ",\"oracle_faults\":" << fallas.size();
  }
  o << "}";
  std::cout << o.str() << std::endl;
  return desenlace == banco::Desenlace::error ? 1 : 0;
}

// Words separated by commas.
std::vector<std::string> Partes(const std::string& texto) {
  std::vector<std::string> r;
  std::stringstream e(texto);
  for (std::string x; std::getline(e, x, ',');)
    if (!x.empty()) r.push_back(x);
  return r;
}

int Compararmotores(std::map<std::string, std::string>& op) {
  banco::Opcionesdecomparacion c;
  for (const std::string& t : Partes(op["--size"])) {
    banco::Tamano tamano;
    if (!banco::Tamanodetexto(t, tamano)) return Uso();
    c.tamanos.push_back(tamano);
  }
  const std::string semillas = op["--seeds"];
  const std::size_t puntos = semillas.find("..");
  if (c.tamanos.empty() || semillas.empty() || !banco::Variantedetexto(op["--variant"], c.variante))
    return Uso();
  c.desde = std::stoull(semillas.substr(0, puntos));
  c.hasta = puntos == std::string::npos ? c.desde : std::stoull(semillas.substr(puntos + 2));
  if (c.hasta < c.desde) return Uso();
  c.limite = op["--limit"].empty() ? 0 : std::stod(op["--limit"]);
  c.parada = op["--stop"].empty() ? 0 : std::stod(op["--stop"]);
  if (!op["--modes"].empty()) {
    c.modos.clear();
    for (const std::string& m : Partes(op["--modes"])) {
      if (m == "none") continue;  // only the stopped races of --stop
      if (m == "0" || m == "1") c.modos.push_back(std::stoi(m));
      else if (m == "race") c.modos.push_back(std::nullopt);
      else return Uso();
    }
  }
  return banco::Comparar(c, std::cout, std::cerr);
}

// "A..B" or "A".
bool Semillas(const std::string& texto, std::uint64_t& desde, std::uint64_t& hasta) {
  if (texto.empty()) return false;
  const std::size_t puntos = texto.find("..");
  desde = std::stoull(texto.substr(0, puntos));
  hasta = puntos == std::string::npos ? desde : std::stoull(texto.substr(puntos + 2));
  return hasta >= desde;
}

int Desenlaces(std::map<std::string, std::string>& op) {
  banco::Opcionesdedesenlaces d;
  for (const std::string& t : Partes(op["--size"])) {
    banco::Tamano tamano;
    if (!banco::Tamanodetexto(t, tamano)) return Uso();
    d.tamanos.push_back(tamano);
  }
  for (const std::string& t : Partes(op["--variant"].empty() ? "normal" : op["--variant"])) {
    banco::Variante variante;
    if (!banco::Variantedetexto(t, variante)) return Uso();
    d.variantes.push_back(variante);
  }
  if (d.tamanos.empty() || !Semillas(op["--seeds"], d.desde, d.hasta) ||
      !banco::Completadetexto(op["--complete"], d.completa))
    return Uso();
  d.limite = op["--limit"].empty() ? 0 : std::stod(op["--limit"]);
  if (!op["--helpers"].empty()) d.ayudantes = std::int32_t(std::stol(op["--helpers"]));
  return banco::Desenlaces(d, std::cout, std::cerr);
}

int Paginas(std::map<std::string, std::string>& op) {
  if (op["--data"].empty() || op["--turno"].empty() || op["--out"].empty()) return Uso();
  const std::string salida = Carpeta(op["--out"]);
  banco::Crearcarpeta(salida);
  return banco::Medirpaginas(Carpeta(op["--data"]), std::int32_t(std::stol(op["--turno"])), salida, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Uso();
  std::map<std::string, std::string> op;
  for (int i = 2; i + 1 < argc; i += 2) op[argv[i]] = argv[i + 1];
  if ((argc - 2) % 2 != 0) return Uso();
  try {
    const std::string orden = argv[1];
    if (orden == "gen") return Generar(op);
    if (orden == "run") return Ejecutar(op);
    if (orden == "compare") return Compararmotores(op);
    if (orden == "outcomes") return Desenlaces(op);
    if (orden == "pages") return Paginas(op);
  } catch (const std::exception& e) {
    std::cerr << "tarvelo-bench: " << e.what() << "\n";
    return 1;
  }
  return Uso();
}
