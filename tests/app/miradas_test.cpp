// A look at the data folder that fails (EIO where lstat, stat or an open for
// reading was asked; where a start stops, each code a look can fail with
// but ENOENT) is never taken for an answer: over the real window,
// each of these runs met one such failure, and neither the work left by a
// run that never closed, nor a swap cut short, nor a journal left behind
// came to harm. The start that met it stopped, or the command refused, and
// said which file and why; the next start without the fault shows one set
// whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/principal.h"
#include "durable/intercambio.h"
#include "platform/arbol.h"
#include "platform/dialogosguionados.h"
#include "sets/abrir.h"
#include "sets/mensajes.h"
#include "store/archivosdeturno.h"
#include "store/diario.h"
#include "store/errores.h"
#include "store/reconstruccion.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/support/vigilancia.h"

namespace {

using plataforma::Respuesta;
using prueba::Hacerasignatura;
using prueba::Hacerprofesor;
using prueba::kProfesores1;
using tarvelo::sistema::Llamada;

const std::u16string kEio = u"Error de entrada/salida.";

// The entry of the data folder a path names, with no folder after it (a
// "/" at its end aside); empty for any other path.
std::string Entrada(const char* ruta, const std::string& datos) {
  if (!ruta) return {};
  std::string r = ruta;
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  if (!r.starts_with(datos)) return {};
  r = r.substr(datos.size());
  return r.find('/') == std::string::npos ? r : std::string();
}

// The folder directly holding the path, by its name in the data folder.
std::string Carpetade(const char* ruta, const std::string& datos) {
  if (!ruta || !std::string_view(ruta).starts_with(datos)) return {};
  const std::string dentro = std::string(ruta).substr(datos.size());
  const std::size_t barra = dentro.find('/');
  return barra == std::string::npos ? std::string() : dentro.substr(0, barra);
}

bool Tiene(const std::u16string& texto, const std::string& parte) {
  return texto.find(tarvelo::Utf8aUtf16(parte)) != std::u16string::npos;
}

class Miradas : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    datos = prueba::Carpetadedatos();
    conjuntos = entorno.Raiz() + "/conjuntos/";
    ASSERT_EQ(mkdir(conjuntos.c_str(), 0700), 0);
  }
  std::unique_ptr<TFEdit> Arrancar() {
    std::unique_ptr<TFEdit> f = Crearventanaprincipal({u"tarvelo"});
    f->Establecerprincipal(false);  // no application to end in a test
    return f;
  }
  // A start that must stop: what it said, in one text.
  std::u16string Arranquedetenido() {
    const std::size_t desde = dialogos.llamadas.size();
    try {
      Arrancar();
      ADD_FAILURE() << "el inicio siguió";
    } catch (const tarvelo::Error& e) {
      EXPECT_EQ(e.Comosemuestra(), tarvelo::Error::Forma::mostrada);
    }
    std::u16string dicho;
    for (std::size_t k = desde; k < dialogos.llamadas.size(); ++k) dicho += dialogos.llamadas[k].cuadro.texto + u"\n";
    return dicho;
  }
  // The index the records of the data folder give.
  void Indice() {
    prueba::Escribirtexto(datos + tarvelo::kArchivoindice,
                          tarvelo::Textodeindice(tarvelo::Indicedesderegistros(datos), tarvelo::Codificacion::utf8));
  }
  // Set A, the working set: Ruiz in the morning, Sosa with three subjects in
  // the afternoon; set B, saved in "b.tvl": Vidal in the morning, López
  // with three subjects in the afternoon, her files the size of Sosa's.
  void ConjuntoA() {
    prueba::Escribirregistros(datos + kProfesores1, std::vector{Hacerprofesor(u"Ruiz", u"Ana", 1)});
    prueba::Escribirregistros(datos + "mat1.dat", std::vector{Hacerasignatura(u"Física", 1, 1, 1, u"A")});
    prueba::Escribirregistros(datos + "actarde.dat", std::vector{Hacerprofesor(u"Sosa", u"Eva", 1)});
    prueba::Escribirregistros(datos + "mat2.dat",
                              std::vector{Hacerasignatura(u"Arte", 1, 1, 2, u"A"), Hacerasignatura(u"Canto", 1, 2, 2, u"B"),
                                          Hacerasignatura(u"Danza", 1, 3, 2, u"C")});
    Indice();
  }
  void ConjuntoB() {
    prueba::Escribirregistros(datos + kProfesores1, std::vector{Hacerprofesor(u"Vidal", u"Teo", 1)});
    prueba::Escribirregistros(datos + "mat1.dat", std::vector{Hacerasignatura(u"Dibujo", 1, 1, 4, u"D")});
    prueba::Escribirregistros(datos + "actarde.dat", std::vector{Hacerprofesor(u"López", u"Marta", 1)});
    prueba::Escribirregistros(datos + "mat2.dat",
                              std::vector{Hacerasignatura(u"Lengua", 1, 1, 5, u"A"), Hacerasignatura(u"Latín", 1, 2, 5, u"B"),
                                          Hacerasignatura(u"Griego", 1, 3, 5, u"C")});
    Indice();
    prueba::Guardaryvaciar(datos, tarvelo::Utf8aUtf16(conjuntos + "b.tvl"));
    std::remove((datos + tarvelo::kNotadeconjunto).c_str());
  }
  bool Enelarbol(TFEdit& f, std::u16string_view texto, int hijos = -1) {
    for (plataforma::Nodo* n : f.TreeView1->Nodos())
      if (n->Text().toStdU16String() == texto) return hijos < 0 || n->Count() == hijos;
    return false;
  }

  plataforma::Dialogosguionados dialogos;
  std::string datos, conjuntos;
};

// A run that never closed left one teacher; the next start's first look at
// her file fails once. Taken as "no records", the set would count as saved
// and "Salir" would clear the teacher without a word: the start stops,
// naming the file and the cause, and keeps everything; the start after it
// shows her, unsaved, and closing asks.
TEST_F(Miradas, UnaAperturaFallidaAlIniciarNoDaPorGuardadoElTrabajo) {
  prueba::Escribirregistros(datos + kProfesores1, std::vector{Hacerprofesor(u"Solo", u"Ana", 1)});
  Indice();
  const auto antes = prueba::Instantanea(datos);
  // Whatever the open fails with: only ENOENT would say the file is not there.
  for (const int codigo : prueba::kMiradasfallidas) {
    std::u16string dicho;
    {
      int vez = 0;
      prueba::Vigilanciacon disco([&](Llamada& l) {
        return std::string_view(l.nombre) == "open" && Entrada(l.ruta, datos) == kProfesores1 && ++vez == 1 ? codigo
                                                                                                             : 0;
      });
      dicho = Arranquedetenido();
    }
    EXPECT_TRUE(Tiene(dicho, datos + kProfesores1)) << tarvelo::Utf16aUtf8(dicho);
    EXPECT_NE(dicho.find(tarvelo::Textodeultimoerror(codigo)), std::u16string::npos) << tarvelo::Utf16aUtf8(dicho);
    EXPECT_EQ(prueba::Instantanea(datos), antes) << strerrorname_np(codigo);
    dialogos.llamadas.clear();
  }
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_TRUE(Enelarbol(*f, u"Solo, Ana"));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  dialogos.Responder(Respuesta::cancelar);
  f->Salir1Click(nullptr);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"¿Desea guardar los cambios hechos a <Sin título>?");
  EXPECT_EQ(prueba::Leerbytes(datos + kProfesores1), antes.at(kProfesores1));
}

// "Abrir" of B over A killed once A's files were aside and B's first file
// in; the next start's look at the folder of A's files fails. Taken as
// "gone", the swap would count as ended, its mark removed, and the start
// after it would show part of each set with A's other files hidden: the
// start stops, naming the folder, the mark stays, and the start after it
// undoes the swap: A, whole.
TEST_F(Miradas, UnIntercambioCortadoNoSeDaPorTerminadoSiNoSePuedeMirar) {
  ConjuntoB();
  ConjuntoA();
  const auto a = prueba::Instantanea(datos);
  const pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    int nuevos = 0;
    prueba::Vigilanciacon corte([&](Llamada& l) {
      const std::string_view n = l.nombre;
      if ((n == "renameat2" || n == "link") && tarvelo::Escarpetadedesempaquetado(Carpetade(l.ruta, datos)) &&
          !Entrada(l.destino, datos).empty() && ++nuevos == 2)
        kill(getpid(), SIGKILL);
      return 0;
    });
    tarvelo::Ponerconjunto(datos, tarvelo::Utf8aUtf16(conjuntos + "b.tvl"));
    std::_Exit(0);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFSIGNALED(estado));
  ASSERT_TRUE(prueba::Existe(datos + tarvelo::kMarcadeintercambio));
  std::string apartado;
  for (const std::string& n : prueba::Archivosde(datos))
    if (n.starts_with(tarvelo::kPrefijoapartado)) apartado = n;
  ASSERT_FALSE(apartado.empty());
  ASSERT_EQ(prueba::Archivosde(datos + apartado).size(), 5u);

  // Whatever the look fails with: only ENOENT would say the folder is gone.
  for (const int codigo : prueba::kMiradasfallidas) {
    std::u16string dicho;
    {
      prueba::Vigilanciacon disco([&](Llamada& l) {
        return std::string_view(l.nombre) == "lstat" && Entrada(l.ruta, datos) == apartado ? codigo : 0;
      });
      dicho = Arranquedetenido();
    }
    EXPECT_TRUE(Tiene(dicho, datos + apartado)) << tarvelo::Utf16aUtf8(dicho);
    EXPECT_NE(dicho.find(tarvelo::Textodeultimoerror(codigo)), std::u16string::npos) << tarvelo::Utf16aUtf8(dicho);
    EXPECT_TRUE(prueba::Existe(datos + tarvelo::kMarcadeintercambio)) << strerrorname_np(codigo);
    EXPECT_EQ(prueba::Archivosde(datos + apartado).size(), 5u) << strerrorname_np(codigo);
    dialogos.llamadas.clear();
  }

  dialogos.llamadas.clear();
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_EQ(prueba::Instantanea(datos), a);
  EXPECT_TRUE(Enelarbol(*f, u"Ruiz, Ana"));
  EXPECT_TRUE(Enelarbol(*f, u"Sosa, Eva", 3));
  EXPECT_FALSE(Enelarbol(*f, u"Vidal, Teo"));
}

// Two faults: Sosa deleted while the removal of the journal fails (told),
// then "Abrir" of B while the look at that journal fails. Were it left
// behind, the next start would end A's deletion over B's files, blanking
// López and her subjects. Either the open refuses, naming the journal, and
// A stays, Sosa deleted; or B comes in whole and the journal, which is not
// B's, is set aside and told. Never B without López.
TEST_F(Miradas, UnDiarioNoSeTerminaSobreOtroConjunto) {
  ConjuntoB();
  ConjuntoA();
  std::unique_ptr<TFEdit> f = Arrancar();
  f->show();
  plataforma::Nodo* sosa = nullptr;
  for (plataforma::Nodo* n : f->TreeView1->Nodos())
    if (n->Text() == QStringLiteral("Sosa, Eva")) sosa = n;
  ASSERT_NE(sosa, nullptr);
  f->TreeView1->SetSelected(sosa);
  f->TreeView1->Vaciarcambio();
  {
    prueba::Vigilanciacon disco([&](Llamada& l) {
      return std::string_view(l.nombre) == "unlink" && Entrada(l.ruta, datos) == tarvelo::kArchivodiario ? EIO : 0;
    });
    dialogos.Responder(Respuesta::si);
    f->Borrarelemento();
  }
  ASSERT_FALSE(dialogos.llamadas.empty());
  EXPECT_TRUE(dialogos.llamadas.back().cuadro.texto.starts_with(u"No se pudo borrar el registro"));
  ASSERT_TRUE(prueba::Existe(datos + tarvelo::kArchivodiario));
  EXPECT_FALSE(Enelarbol(*f, u"Sosa, Eva"));

  dialogos.llamadas.clear();
  {
    prueba::Vigilanciacon disco([&](Llamada& l) {
      const std::string_view n = l.nombre;
      return (n == "lstat" || n == "stat") && Entrada(l.ruta, datos) == tarvelo::kArchivodiario ? EIO : 0;
    });
    dialogos.Responder(Respuesta::no);  // the unsaved deletion dropped
    dialogos.Elegirarchivo(conjuntos + "b.tvl");
    f->Abrir1Click(nullptr);
  }
  std::u16string dicho;
  for (const plataforma::Llamada& l : dialogos.llamadas) dicho += l.cuadro.texto + u"\n";
  const bool abierto = prueba::Campos(*f).archivoconjunto == conjuntos + "b.tvl";
  f.reset();  // the run ends there, as a kill would end it

  dialogos.llamadas.clear();
  f = Arrancar();
  for (const plataforma::Llamada& l : dialogos.llamadas) dicho += l.cuadro.texto + u"\n";
  if (abierto) {
    // B came in: whole, and the journal told as another set's.
    EXPECT_TRUE(Enelarbol(*f, u"López, Marta", 3));
    EXPECT_TRUE(Enelarbol(*f, u"Vidal, Teo"));
    EXPECT_NE(dicho.find(u"es de otro conjunto de datos"), std::u16string::npos) << tarvelo::Utf16aUtf8(dicho);
  } else {
    // A stayed, the open refused naming the journal; its deletion ended.
    EXPECT_TRUE(Tiene(dicho, datos + tarvelo::kArchivodiario)) << tarvelo::Utf16aUtf8(dicho);
    EXPECT_NE(dicho.find(kEio), std::u16string::npos) << tarvelo::Utf16aUtf8(dicho);
    EXPECT_TRUE(Enelarbol(*f, u"Ruiz, Ana"));
    EXPECT_FALSE(Enelarbol(*f, u"Sosa, Eva"));
    EXPECT_FALSE(Enelarbol(*f, u"López, Marta"));
  }
  // Never part of one set over the other's files.
  const tarvelo::Registrosdelacarpeta r = tarvelo::Leerregistros(datos);
  const bool lopez = tarvelo::Hayregistrosvivos({tarvelo::Registrosdeturno{}, r[1], tarvelo::Registrosdeturno{}});
  EXPECT_EQ(lopez, abierto);
  EXPECT_EQ(Enelarbol(*f, u"Vidal, Teo"), abierto);
  EXPECT_FALSE(prueba::Existe(datos + tarvelo::kArchivodiario));
}

// A mark whose folder of old files is a regular file (or a link) does not
// fit: kept, nothing moved, the user told; the start stops.
TEST_F(Miradas, UnaMarcaCuyaCarpetaDeViejosNoEsUnaCarpetaSeConserva) {
  ConjuntoA();
  prueba::Escribirtexto(entorno.Raiz() + "/otro", "otro");
  for (bool enlace : {false, true}) {
    const std::string apartado = ".tarvelo-apartado-abc123";
    std::remove((datos + apartado).c_str());
    if (enlace)
      ASSERT_EQ(symlink((entorno.Raiz() + "/otro").c_str(), (datos + apartado).c_str()), 0);
    else
      prueba::Escribirtexto(datos + apartado, "no es una carpeta");
    const tarvelo::Marcadeintercambio marca{apartado, "", {}, {kProfesores1, "mat1.dat", "indice.dat"}};
    prueba::Escribirtexto(datos + tarvelo::kMarcadeintercambio, tarvelo::Textodemarca(marca));
    const auto antes = prueba::Instantanea(datos);
    dialogos.llamadas.clear();
    const std::u16string dicho = Arranquedetenido();
    EXPECT_EQ(dicho, tarvelo::kMarcaquenoencaja + tarvelo::Utf8aUtf16(datos + tarvelo::kMarcadeintercambio) +
                         tarvelo::kEntradaquenoencaja + tarvelo::Utf8aUtf16(datos + apartado) +
                         tarvelo::kNadasemovio + u"\n")
        << enlace;
    EXPECT_EQ(prueba::Instantanea(datos), antes) << enlace;
  }
}


// No mark in the data folder, and the start's look at it fails, or its
// listing of the folder does: the start stops, saying which look failed, on
// what and why, and that nothing moved; no swap was cut short, and none is
// told. The next start goes on, the work there.
TEST_F(Miradas, UnaMiradaFallidaSinMarcaNoSeDiceIntercambioCortado) {
  ConjuntoA();
  const auto antes = prueba::Instantanea(datos);
  const std::string carpeta = datos.substr(0, datos.size() - 1);
  const struct Caso {
    const char* llamada;
    std::string ruta;
    std::u16string texto;
  } casos[] = {
      {"lstat", datos + tarvelo::kMarcadeintercambio,
       u"No se pudo consultar la marca que Tarvelo deja mientras reemplaza el conjunto de datos, y no se sabe si "
       u"quedó un reemplazo sin terminar:\n" +
           tarvelo::Utf8aUtf16(datos) + u".tarvelo-intercambio\nError de entrada/salida.\nNo se movió ni se "
                                        u"borró ningún archivo.\n"},
      {"opendir", datos,
       u"No se pudo leer la lista de archivos de la carpeta de datos:\n" + tarvelo::Utf8aUtf16(carpeta) +
           u"\nError de entrada/salida.\nNo se movió ni se borró ningún archivo.\n"},
  };
  for (const Caso& c : casos) {
    std::u16string dicho;
    {
      bool fallada = false;
      prueba::Vigilanciacon disco([&](Llamada& l) {
        if (std::string_view(l.nombre) != c.llamada || !l.ruta || std::string(l.ruta) != c.ruta) return 0;
        fallada = true;
        return EIO;
      });
      dialogos.llamadas.clear();
      dicho = Arranquedetenido();
      EXPECT_TRUE(fallada) << c.llamada;
    }
    EXPECT_EQ(dicho, c.texto) << c.llamada;
    EXPECT_EQ(prueba::Instantanea(datos), antes) << c.llamada;
  }
  dialogos.llamadas.clear();
  std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_TRUE(Enelarbol(*f, u"Sosa, Eva", 3));
}

// A well-formed mark naming mat1.dat as the one new file and no old one,
// with both its folders there and empty, beside a working set: as a swap
// it would delete the working mat1.dat. The other files of the set are no
// swap's, so the mark does not fit: every start stops, names the first of
// them, and keeps every file byte for byte.
TEST_F(Miradas, UnaMarcaQueNombraUnArchivoDelConjuntoComoNuevoNoLoBorra) {
  ConjuntoA();
  prueba::Escribirtexto(datos + "tarvelo1.dat", "una ordenación");
  const tarvelo::Marcadeintercambio marca{".tarvelo-apartado-abc123", ".tarvelo-def456", {"mat1.dat"}, {}};
  ASSERT_EQ(mkdir((datos + marca.apartado).c_str(), 0700), 0);
  ASSERT_EQ(mkdir((datos + marca.nuevos).c_str(), 0700), 0);
  prueba::Escribirtexto(datos + tarvelo::kMarcadeintercambio, tarvelo::Textodemarca(marca));
  const auto antes = prueba::Instantanea(datos);
  ASSERT_GT(antes.at("mat1.dat").size(), 0u);
  for (int inicio = 0; inicio < 2; ++inicio) {
    EXPECT_EQ(Arranquedetenido(), tarvelo::kMarcaquenoencaja +
                                      tarvelo::Utf8aUtf16(datos + tarvelo::kMarcadeintercambio) +
                                      tarvelo::kEntradaquenoencaja + tarvelo::Utf8aUtf16(datos + kProfesores1) +
                                      tarvelo::kNadasemovio + u"\n")
        << inicio;
    EXPECT_EQ(prueba::Instantanea(datos), antes) << inicio;
  }
}

// A swap of set A cut while its new file came in, whose folder of old files
// also holds an entry no swap puts there: nothing goes back and no copy is
// deleted before that entry is met. The start stops naming it and keeps
// every file byte for byte; once it is gone, the next start undoes the swap
// and shows set A.
TEST_F(Miradas, UnaEntradaAjenaEntreLosViejosDetieneElInicioSinMoverNada) {
  ConjuntoA();
  const std::string apartado = ".tarvelo-apartado-abc123", nuevos = ".tarvelo-def456";
  const auto conjuntoa = prueba::Instantanea(datos);
  ASSERT_EQ(mkdir((datos + apartado).c_str(), 0700), 0);
  ASSERT_EQ(mkdir((datos + nuevos).c_str(), 0700), 0);
  tarvelo::Marcadeintercambio marca{apartado, nuevos, {"mat1.dat"}, {}};
  for (const auto& [nombre, bytes] : conjuntoa) {
    ASSERT_EQ(rename((datos + nombre).c_str(), (datos + apartado + "/" + nombre).c_str()), 0);
    marca.viejos.push_back(nombre);
  }
  prueba::Escribirtexto(datos + "mat1.dat", "la copia nueva");
  prueba::Escribirtexto(datos + apartado + "/notas.txt", "de otro");
  prueba::Escribirtexto(datos + tarvelo::kMarcadeintercambio, tarvelo::Textodemarca(marca));
  const auto antes = prueba::Instantanea(datos);
  const auto aparte = prueba::Instantanea(datos + apartado);
  for (int inicio = 0; inicio < 2; ++inicio) {
    EXPECT_EQ(Arranquedetenido(), tarvelo::kMarcaquenoencaja +
                                      tarvelo::Utf8aUtf16(datos + tarvelo::kMarcadeintercambio) +
                                      tarvelo::kEntradaquenoencaja +
                                      tarvelo::Utf8aUtf16(datos + apartado + "/notas.txt") + tarvelo::kNadasemovio +
                                      u"\n")
        << inicio;
    EXPECT_EQ(prueba::Instantanea(datos), antes) << inicio;
    EXPECT_EQ(prueba::Instantanea(datos + apartado), aparte) << inicio;
  }
  ASSERT_EQ(std::remove((datos + apartado + "/notas.txt").c_str()), 0);
  dialogos.llamadas.clear();
  const std::unique_ptr<TFEdit> f = Arrancar();
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(prueba::Instantanea(datos), conjuntoa);
  EXPECT_TRUE(Enelarbol(*f, u"Ruiz, Ana"));
}

}  // namespace
