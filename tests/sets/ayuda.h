#pragma once
// Helpers of the set tests: byte strings, pictures of the data folder, and a
// main window stand-in that records what the set commands ask of it.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sets/comandos.h"
#include "tests/support/carpetas.h"
#include "tests/support/registros.h"
#include "tests/support/vigilancia.h"

namespace prueba {

using Bytes = std::vector<unsigned char>;

Bytes Texto(std::string_view texto);
Bytes Unir(std::initializer_list<Bytes> partes);
// n bytes of a fixed pattern that differs by seed.
Bytes Patron(std::size_t n, int semilla);

// A shift's subject file of `registros` records (1 to 54) and a timetable
// true of them, which a save keeps as it is: live subjects of one group (its
// code from the seed), each of a teacher of its own, one weekly hour in a
// period of its own, their names from the seed so that two seeds differ.
struct Turnoconordenacion {
  Bytes asignaturas;  // registros * 424 bytes
  Bytes ordenacion;   // 216 bytes
};
Turnoconordenacion Turnoverdadero(int registros, int semilla);

// Makes a folder for set files under the test's root and gives it ("/" at the end).
std::string Carpetadeconjuntos(const std::string& raiz);

// A test with the data folder made and a folder for set files beside it.
class Conconjuntos : public ConEntorno {
 protected:
  void SetUp() override;
  // Writes a set file there and gives its path as the window passes it.
  std::u16string Archivo(const std::string& nombre, const Bytes& bytes) const;
  std::u16string Ruta(const std::string& nombre) const;
  // The data folder's ".dat" files with their bytes.
  std::map<std::string, Bytes> Datos() const;

  std::string datos;      // the data folder, "/" at the end
  std::string conjuntos;  // the set files' folder, "/" at the end
};

// While it lives, the set code's move number n (from 0) fails with the
// errno given; with `desaparece` the file is removed first, as if another
// program had taken it away.
class Movimientofallido {
 public:
  Movimientofallido(int n, int codigo, bool desaparece = false);
  // Every move whose number is listed fails.
  Movimientofallido(std::vector<int> n, int codigo);
  ~Movimientofallido();
  Movimientofallido(const Movimientofallido&) = delete;
  Movimientofallido& operator=(const Movimientofallido&) = delete;

 private:
  std::unique_ptr<Vigilanciacon> vigilante;
};

// The main window as the set commands see it: fields, the calls made on it in
// order, dialog answers from queues, and the current shift's record files
// opened (created when missing) as the real window does.
class Ventanafalsa : public tarvelo::Ventanadeconjunto {
 public:
  QWidget* Propietario() override;
  std::u16string Archivoconjunto() const override { return archivoconjunto; }
  void Ponerarchivoconjunto(const std::u16string& a) override;
  bool Guardado() const override { return guardado; }
  void Ponerguardado(bool g) override;
  void Ponertitulo(const std::u16string& t) override;
  void Ponerturno(std::int32_t t) override;
  void Cerrararchivos() override;
  void Reiniciararbol() override;
  void Limpiarentradas() override;
  void Abrirturnoactual() override;
  void Cargarindice() override;
  void Mostrarinicio() override;
  void Detener(const std::u16string& texto) override;
  void Cerrarsinborrar(const std::u16string& motivo) override;
  std::optional<std::u16string> Elegirarchivoparaguardar() override;
  std::optional<std::u16string> Elegirarchivoparaabrir() override;

  std::u16string archivoconjunto;
  bool guardado = true;
  std::u16string titulo = u"Tarvelo 1.0";
  std::int32_t turno = 1;
  // What the window holds after Abrirturnoactual: the shift's record files' bytes.
  Bytes profesores, asignaturas;
  // What Cargarindice read.
  Bytes indice;
  // Cargarindice finds a tree out of step with the records: as the window
  // does, it rebuilds it and marks the set changed.
  bool reconstruir = false;
  // Whether the index file was there when Abrirturnoactual ran.
  bool indiceenabrir = false;
  std::vector<std::string> llamadas;
  std::deque<std::optional<std::u16string>> paraguardar, paraabrir;
  // What Detener was told: the window stopped over a swap neither done nor undone.
  std::optional<std::u16string> detenida;
  // What Cerrarsinborrar was told: the window closed keeping every file.
  std::optional<std::u16string> cerrada;
  // Abrirturnoactual throws this text as the record-file routines do.
  std::optional<std::u16string> falloalabrir;
};

}  // namespace prueba
