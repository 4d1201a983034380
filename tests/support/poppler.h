#pragma once
// Printed PDF files read back with Debian's poppler-utils (pdfinfo, pdffonts,
// pdftotext -bbox, pdftoppm), each run with an argument list and a time-out
// (Ejecutarprograma).
#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace prueba {

// A program's standard output (UTF-8); a start, a time-out or an exit code
// other than 0 is a test failure and gives the empty text.
std::string Salidade(const std::vector<std::string>& argumentos, int segundos = 60);

// pdfinfo's field ("Pages", "Title", "Page size"), trimmed; empty when missing.
std::string Campodepdf(const std::string& pdf, const std::string& campo);
int Paginasdepdf(const std::string& pdf);
// The names of the fonts embedded in the file (pdffonts' "emb" column "yes").
std::vector<std::string> Fuentesincrustadas(const std::string& pdf);

// A word of pdftotext -bbox: its page (from 1), its box in points from the
// page's top-left corner, its text.
struct Palabra {
  int pagina = 0;
  double izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
  std::u16string texto;
};
std::vector<Palabra> Palabrasdepdf(const std::string& pdf);
// The page size in points from the same output.
struct Tamanodepagina {
  double ancho = 0, alto = 0;
};
Tamanodepagina Paginadepdf(const std::string& pdf);

// One page as a PNG at a resolution (dots per inch); false on failure.
bool Paginaapng(const std::string& pdf, int pagina, int puntosporpulgada, const std::string& png);

// The ruled lines a page image shows: dark rows (or columns) that run across
// at least the given share of the image, each run of neighbours counted once,
// with where each lies (its first pixel).
std::vector<int> Lineashorizontales(const QImage& imagen, double parte);
std::vector<int> Lineasverticales(const QImage& imagen, double parte);

}  // namespace prueba
