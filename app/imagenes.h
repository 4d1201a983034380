#pragma once
// The pictures of the main window's image list, by the numbers the program
// uses: 1 a subject, 3 a teacher, 11 a shift.
namespace plataforma {
class Listadeimagenes;
}

void Cargarimagenesdelarbol(plataforma::Listadeimagenes& lista);
