#pragma once
// The processes of the driver tarvelo-interrupciones (tests/app/
// interrupciones.cpp): a check runs each step in a new process of this same
// program over the folders of one user, and reads what the step printed.
// The steps themselves share the window's start, their end as a kill would
// end them, and the record files each timetable was made for.
//
// Environment of a step: the XDG folders, TARVELO_CONJUNTOS the set files'
// folder, TARVELO_ORDENADA the record files each timetable was made for,
// TARVELO_INSTANTANEAS where a random run leaves the folders before each
// action.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/invariantes.h"

class TFEdit;

namespace prueba {

// --- Inside a step -----------------------------------------------------------

std::string Variable(const char* nombre);
std::string Conjuntos();  // the set files' folder, "/" at the end
std::string Datos();      // the data folder, made when missing

// The record files each shift's timetable was made for, kept as files.
Fotografia Leerordenada();
void Guardarordenada(const Fotografia& f);

// The main window as the program starts it, not the application's main form.
std::unique_ptr<TFEdit> Iniciar();

// Ends the process as a kill after the action would: nothing closed, no
// destructor run.
[[noreturn]] void Salir(int codigo);

// --- The checks --------------------------------------------------------------

// The folders of one user: XDG folders, set files, the timetables' records.
struct Raiz {
  std::string ruta;
  std::vector<std::string> Entorno(const std::string& instantaneas = "") const;
  void Crear() const;
};

struct Salida {
  int estado = 0;
  std::vector<std::string> lineas;
  bool Muerto() const;
  bool Bien() const;
};

// Starts this program with the arguments in the folders of `raiz`; with
// `salida`, reads its output and waits for it.
pid_t Lanzar(const Raiz& raiz, const std::vector<std::string>& argumentos, Salida* salida,
             const std::string& instantaneas = "");
Salida Correr(const Raiz& raiz, const std::vector<std::string>& argumentos);

// A start's state (tests/app/estado.h), and the promises it broke apart.
struct Inicio {
  std::vector<std::string> estado, rotas;
  bool bien = false;
  std::string fin;  // how a start that was not bien ended: "codigo N", "senal N"
};
Inicio Iniciode(const Raiz& raiz);
// From then on, a start ("estado") is `estado` run in a fork of this process
// rather than this program executed anew: a check that has made its
// application object once (and read its fonts, loaded its libraries) then
// pays only for the start itself, which is the same code over the same
// folders. Kept a new program when this process runs another thread (a fork
// keeps only its own), with nullptr, or with TARVELO_EJECUTAR=1 in the
// environment; `apagones --ambos` holds the two ways against each other.
using Estadoenproceso = int (*)();
void Iniciosenproceso(Estadoenproceso estado);
Estadoenproceso Iniciosenprocesopuestos();  // nullptr: every start is a new program
// `cuantos` starts, at most `procesos` at a time, each in folders of its own
// under `carpeta`: `preparar` readies the folders for the i-th, and `hecho`
// is told each start's outcome as it ends, in any order.
void Iniciosaparte(std::size_t cuantos, std::size_t procesos, const std::string& carpeta,
                   const std::function<void(std::size_t, const Raiz&)>& preparar,
                   const std::function<void(std::size_t, const Inicio&)>& hecho);

// Copies a whole folder tree, modes and all.
void Copiar(const std::string& de, const std::string& a);
// The folders of one raiz copied into another's.
void Copiarraiz(const std::string& de, const Raiz& a);

// The lines only in a ("-") and only in b ("+"), each on a line of its own.
std::string Diferencia(const std::vector<std::string>& a, const std::vector<std::string>& b);

// A new temporary folder for a check's raices; empty when it could not be made.
std::string Nuevaraiz();

}  // namespace prueba
