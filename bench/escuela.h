#pragma once
// A shift's records as the engine takes them, and the synthetic schools the
// bench and the tests run the engine on.
#include <cstdint>
#include <string>
#include <vector>

#include "store/registros.h"

namespace banco {

struct Escuela {
  std::vector<tarvelo::Profesor> profesores;
  std::vector<tarvelo::Asignatura> asignaturas;
  // Of a generated school with a timetable, the hidden one it was built
  // around, as the timetable file holds it (group index * 54 + slot: the
  // subject's position, or -1); empty otherwise.
  std::vector<std::int32_t> oculto = {};
};

enum class Tamano { diminuta, pequena, mediana, grande, real };
// normal: room to spare; ajustada: little more than the hours; imposible: two
// subjects of one teacher share fewer slots than their hours, though each one
// alone passes the entry checks; palomar: a normal school where one teacher
// also has a one-hour class in each of n groups (17 where there are so many),
// all in the same n - 1 periods, while every hour count passes; dificil:
// every group's week full (40 hours in the 40 periods), teachers nearly so,
// most subjects "Imperativa" with a daily maximum of 1 or 2 (bench/densa.cpp).
enum class Variante { normal, ajustada, imposible, palomar, dificil };

// A school as real ones come: tiny (for the tests) 3 groups, 27 subjects, 8 teachers; small ≈ 8 groups, 90 subjects, 20 teachers;
// medium ≈ 18, 220, 60; large ≈ 30, 400, 100; real 32, 219, 38 (the shape
// of a hard real school, for the hard variant). 20 to 40 weekly hours a group,
// daily maximum mostly 2, contiguity mostly "Deseable" with some "Imperativa",
// some teachers on part of the week only, a few free record slots. Every
// subject passes the entry checks (hours within its periods, and they fit
// under its daily maximum and contiguity). Except for the impossible and
// pigeonhole variants a timetable exists. The same size, seed and variant give the same school.
Escuela Generarescuela(Tamano tamano, std::uint64_t semilla, Variante variante = Variante::normal);

// Whether every group's and every teacher's weekly hours are within the
// periods their live subjects have between them (the quick counts).
bool Pasanlascuentas(const Escuela& escuela);

// Makes the folder, and its parents, where they are missing; a folder
// already there is left as it is. Throws std::runtime_error naming the
// folder and why when it cannot (a file in the way, no permission).
void Crearcarpeta(const std::string& carpeta);

// The shift's record files in a folder ("/" at its end): teacher file and
// subject file. Writing throws std::runtime_error; reading gives false and a
// message when a file is missing or cannot be read.
void Escribirescuela(const std::string& carpeta, const Escuela& escuela, std::int32_t turno = 1);
bool Leerescuela(const std::string& carpeta, std::int32_t turno, Escuela& escuela,
                 std::string& error);

// The bench's words: tiny, small, medium, large, real; normal, tight,
// infeasible, pigeonhole, hard (empty: normal).
bool Tamanodetexto(const std::string& texto, Tamano& tamano);
bool Variantedetexto(const std::string& texto, Variante& variante);
// And back.
const char* Nombre(Tamano t);
const char* Nombre(Variante v);

}  // namespace banco
