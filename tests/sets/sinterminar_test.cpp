// A swap that cannot be ended: what the window is told and what the next
// start says only ever name folders that are there, and no new swap goes on
// over one that could not be ended.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "durable/intercambio.h"
#include "platform/dialogosguionados.h"
#include "sets/comandos.h"
#include "sets/mensajes.h"
#include "store/texto.h"
#include "tests/sets/dosconjuntos.h"
#include "tests/support/apagon.h"
#include "tests/support/grabacion.h"
#include "tests/support/llamadas.h"
#include "tests/support/vigilancia.h"

namespace tarvelo {
namespace {

using prueba::Instantanea;
using prueba::Texto;
using Foto = prueba::Dosconjuntos::Foto;

bool Hay(const std::string& ruta) {
  struct stat st;
  return lstat(ruta.c_str(), &st) == 0;
}

std::string Nombre(const char* ruta) {
  const std::string r = ruta ? ruta : "";
  return r.substr(r.rfind('/') + 1);
}

// Every path of the data folder a message names (up to the end of its line)
// that is not there.
std::vector<std::string> Ausentes(const std::u16string& texto, const std::string& datos) {
  std::vector<std::string> r;
  const std::string t = Utf16aUtf8(texto);
  const std::string carpeta = datos.substr(0, datos.size() - 1);
  for (std::size_t i = t.find(carpeta); i != std::string::npos; i = t.find(carpeta, i + 1)) {
    const std::string ruta = t.substr(i, t.find('\n', i) - i);
    if (!Hay(ruta)) r.push_back(ruta);
  }
  return r;
}

class Sinterminar : public prueba::Dosconjuntos {
 protected:
  // What the user was told since the last look, each message whole.
  std::vector<std::u16string> Dicho() {
    std::vector<std::u16string> r = prueba::Mensajessimples(dialogos);
    dialogos.llamadas.clear();
    return r;
  }
  // A start over the data folder as it is, as the window's start does it:
  // what it tells, and whether it could end what it found.
  bool Arrancar(std::vector<std::u16string>& dicho) {
    prueba::Ventanafalsa ventana;
    const Restosdelinicio r = Recogerrestosaliniciar(datos);
    Mostrarrestos(ventana, r.restos);
    dicho = Dicho();
    return r.restos.error == 0;
  }
  // The start after it holds set A or set B whole, and tells only of
  // folders that are there.
  void Juzgarinicio(const std::string& donde) {
    std::vector<std::u16string> dicho;
    const bool terminado = Arrancar(dicho);
    for (const std::u16string& m : dicho)
      for (const std::string& ausente : Ausentes(m, datos))
        ADD_FAILURE() << donde << ": el inicio nombra " << ausente << ", que no está: " << Utf16aUtf8(m);
    EXPECT_TRUE(terminado) << donde;
    const Foto ahora = Carpeta();
    EXPECT_TRUE(ahora == conjuntoa || ahora == nuevo) << donde << ": ni A ni B entero";
  }

  plataforma::Dialogosguionados dialogos;
  Foto nuevo;
};

// The folder sync right after the swap's commit (the folder of the old
// set's files renamed into an unpacking folder, to be deleted) fails: the
// commit is taken back, and when taking it back fails too (the rename back,
// or the sync after it), the window stops with the swap neither done nor
// undone. Whatever the window says, and whatever the next start says, after
// it or after a power cut at any call of it, names no folder that is not
// there, and the next start leaves set A or set B whole.
TEST_F(Sinterminar, NuncaSeNombraLaCarpetaDelConjuntoAnteriorYaIda) {
  nuevo = Babierto();
  const struct Caso {
    const char* nombre;
    bool vuelta;          // the rename back fails too
    bool sincronizacion;  // the sync after the rename back fails too
    bool detiene;
  } casos[] = {
      {"solo la sincronizacion", false, false, false},
      {"y la vuelta", true, false, true},
      {"y la sincronizacion de la vuelta", false, true, true},
  };
  for (const Caso& caso : casos) {
    Dejar(conjuntoa);
    dialogos.llamadas.clear();
    // 1: the commit made; 2: its sync failed; 3: the rename back tried; 4: its sync.
    int fase = 0;
    const auto vigilante = std::make_unique<prueba::Vigilanciacon>([&](prueba::Llamada& l) {
      const bool renombrar = std::strcmp(l.nombre, "rename") == 0;
      const bool sincronizar = std::strcmp(l.nombre, "fsync-carpeta") == 0;
      int error = 0;
      if (fase == 0 && renombrar && Nombre(l.ruta).starts_with(kPrefijoapartado) &&
          Escarpetadedesempaquetado(Nombre(l.destino))) {
        fase = 1;
      } else if (fase == 1 && sincronizar) {
        fase = 2;
        error = EIO;
      } else if (fase == 2 && renombrar) {
        fase = 3;
        if (caso.vuelta) error = EIO;
      } else if (fase == 3 && sincronizar) {
        fase = 4;
        if (caso.sincronizacion) error = EIO;
      }
      return error;
    });
    const std::string grabacion = entorno.Raiz() + "/grabacion";
    prueba::apagon::Empezargrabacion(entorno.Raiz(), {"datos"});
    prueba::Ventanafalsa ventana;
    Abrirconjunto(ventana, Ruta("b.tvl"));
    ASSERT_TRUE(prueba::apagon::Terminargrabacion(grabacion)) << caso.nombre;
    vigilante->Quitar();
    ASSERT_GE(fase, 3) << caso.nombre << ": no se llegó al paso final del intercambio";
    std::vector<std::u16string> dicho = Dicho();
    if (ventana.detenida) dicho.push_back(*ventana.detenida);
    EXPECT_EQ(ventana.detenida.has_value(), caso.detiene) << caso.nombre;
    EXPECT_FALSE(dicho.empty()) << caso.nombre << ": nadie lo dijo";
    for (const std::u16string& m : dicho)
      for (const std::string& ausente : Ausentes(m, datos))
        ADD_FAILURE() << caso.nombre << ": la ventana nombra " << ausente << ", que no está: " << Utf16aUtf8(m);
    // Refused, A as it was; stopped, the mark left for the next start.
    if (caso.detiene) {
      EXPECT_TRUE(Hay(datos + kMarcadeintercambio)) << caso.nombre;
    } else {
      EXPECT_EQ(Carpeta(), conjuntoa) << caso.nombre;
    }

    // Every state a power cut may leave there, from the commit to the sync
    // after the rename back, then the start.
    const std::optional<prueba::apagon::Grabacion> g = prueba::apagon::Leergrabacion(grabacion);
    ASSERT_TRUE(g) << caso.nombre;
    const prueba::apagon::Registro r = prueba::apagon::Modelar(*g);
    EXPECT_TRUE(r.avisos.empty()) << caso.nombre << ": " << (r.avisos.empty() ? "" : r.avisos[0]);
    std::size_t commit = 0;
    for (std::size_t k = 0; k < r.operaciones.size(); ++k)
      if (r.operaciones[k].tipo == prueba::apagon::Tipo::renombrar &&
          Nombre(r.operaciones[k].ruta.c_str()).starts_with(kPrefijoapartado))
        commit = k;
    ASSERT_GT(commit, 0u) << caso.nombre;
    const prueba::apagon::Apagones a = prueba::apagon::Enumerar(r.inicial, r.operaciones);
    std::size_t probados = 0;
    for (std::size_t i = 0; i < a.distintos.size(); ++i) {
      const prueba::apagon::Apagon& x = a.distintos[i];
      if (x.corte < commit || x.corte > commit + 3) continue;
      ++probados;
      prueba::apagon::Estadotras(r.inicial, r.operaciones, x.corte, x.perdidas).Escribiren(entorno.Raiz(), {"datos"});
      Juzgarinicio(std::string(caso.nombre) + ", apagón tras la llamada " + std::to_string(x.corte + 1) + " (" +
                r.operaciones[x.corte].llamada + ")");
    }
    EXPECT_GT(probados, 2u) << caso.nombre;
    // And with no power cut: the state the window left.
    prueba::apagon::Estadotras(r.inicial, r.operaciones, r.operaciones.size() - 1, {})
        .Escribiren(entorno.Raiz(), {"datos"});
    Juzgarinicio(std::string(caso.nombre) + ", sin apagón");
  }
}

// A swap cut short whose undoing fails (the new copy that came in cannot be
// deleted): a new swap refuses to start over it. It says why, names the
// folder that keeps the old set's file (which is there), and neither moves
// nor makes anything: the mark, the folders and the new set's files stay
// as they were, for the next start.
TEST_F(Sinterminar, NoSeIntercambiaSobreUnIntercambioQueNoSePudoTerminar) {
  Dejar(conjuntoa);
  const std::string apartado = datos + ".tarvelo-apartado-abc123/";
  ASSERT_EQ(mkdir(apartado.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((datos + ".tarvelo-def456").c_str(), 0700), 0);
  // A's mat1.dat aside, B's in its place.
  ASSERT_EQ(rename((datos + "mat1.dat").c_str(), (apartado + "mat1.dat").c_str()), 0);
  prueba::Escribirbytes(datos + "mat1.dat", conjuntob.at("mat1.dat"));
  std::string marca = "tarvelo-intercambio 2\n.tarvelo-apartado-abc123\n.tarvelo-def456\nmat1.dat\n\n";
  for (const auto& [nombre, bytes] : conjuntoa)
    if (nombre.ends_with(".dat")) marca += nombre + "\n";
  prueba::Escribirtexto(datos + kMarcadeintercambio, marca);
  // The next set's files, waiting in a folder of their own.
  const std::string otros = datos + ".tarvelo-ghi789/";
  ASSERT_EQ(mkdir(otros.c_str(), 0700), 0);
  prueba::Escribirtexto(otros + "mat2.dat", "otro");
  const Foto antes = Carpeta(), enapartado = Instantanea(apartado), enotros = Instantanea(otros);

  std::vector<std::string> hechas;
  Resultadodeintercambio r;
  {
    const prueba::Vigilanciacon disco(
        [&](prueba::Llamada& l) {
          return std::strcmp(l.nombre, "unlink") == 0 && l.ruta == datos + "mat1.dat" ? EIO : 0;
        },
        [&](const prueba::Llamada& l) {
          if (l.cambia) hechas.push_back(l.nombre);
        });
    r = Intercambiar(datos, otros, {"mat2.dat"});
  }
  EXPECT_EQ(r.error, EIO);
  EXPECT_FALSE(r.sinterminar);
  EXPECT_EQ(r.conservada, apartado);
  const std::u16string texto = Textodeintercambiofallido(kErroralabrir, r, datos);
  EXPECT_NE(texto.find(Utf8aUtf16(apartado.substr(0, apartado.size() - 1))), std::u16string::npos) << Utf16aUtf8(texto);
  EXPECT_TRUE(Ausentes(texto, datos).empty()) << Utf16aUtf8(texto);
  // Only the undoing's deletion was tried: nothing moved, nothing made.
  EXPECT_EQ(hechas, std::vector<std::string>{"unlink"});
  EXPECT_EQ(Carpeta(), antes);
  EXPECT_EQ(Instantanea(apartado), enapartado);
  EXPECT_EQ(Instantanea(otros), enotros);
  EXPECT_EQ(prueba::Leerbytes(datos + kMarcadeintercambio), Texto(marca));
  // With the disk well again, the next start undoes the old swap (and
  // deletes the folder of new files no mark names).
  Iniciar();
  EXPECT_EQ(Carpeta(), conjuntoa);
}

// A start undoes a swap cut short, and every step of the undoing works but
// the data folder's last sync, after the emptied folder of old files is
// removed: the swap is not known to be ended, the mark stays, and what the
// start says names no folder that is gone. The next start ends it.
TEST_F(Sinterminar, ElInicioNoNombraLaCarpetaDeLosViejosQueYaQuito) {
  Dejar(conjuntoa);
  const std::string apartado = datos + ".tarvelo-apartado-abc123/";
  ASSERT_EQ(mkdir(apartado.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((datos + ".tarvelo-def456").c_str(), 0700), 0);
  // A's mat1.dat aside, B's in its place.
  ASSERT_EQ(rename((datos + "mat1.dat").c_str(), (apartado + "mat1.dat").c_str()), 0);
  prueba::Escribirbytes(datos + "mat1.dat", conjuntob.at("mat1.dat"));
  std::string marca = "tarvelo-intercambio 2\n.tarvelo-apartado-abc123\n.tarvelo-def456\nmat1.dat\n\n";
  for (const auto& [nombre, bytes] : conjuntoa)
    if (nombre.ends_with(".dat")) marca += nombre + "\n";
  prueba::Escribirtexto(datos + kMarcadeintercambio, marca);
  bool quitada = false, fallada = false;
  Restosdelinicio r;
  {
    const prueba::Vigilanciacon disco(
        [&](prueba::Llamada& l) {
          if (!quitada || fallada || std::strcmp(l.nombre, "fsync-carpeta") != 0) return 0;
          fallada = true;
          return EIO;
        },
        [&](const prueba::Llamada& l) {
          if (std::strcmp(l.nombre, "rmdir") == 0 && l.resultado == 0 && Nombre(l.ruta).starts_with(kPrefijoapartado))
            quitada = true;
        });
    r = Recogerrestosaliniciar(datos);
  }
  ASSERT_TRUE(fallada);
  EXPECT_FALSE(Hay(apartado));
  EXPECT_EQ(r.restos.error, EIO);
  EXPECT_EQ(r.restos.conservada, "");
  EXPECT_TRUE(Hay(datos + kMarcadeintercambio));
  const std::u16string texto = Textodeintercambiosinterminar(r.restos, datos);
  EXPECT_TRUE(Ausentes(texto, datos).empty()) << Utf16aUtf8(texto);
  Iniciar();
  EXPECT_EQ(Carpeta(), conjuntoa);
}

}  // namespace
}  // namespace tarvelo
