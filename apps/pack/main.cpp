#include "Packer.h"

int main(int argc, char** argv) {
  return hull::pack::PackMain(argc, argv);
}
