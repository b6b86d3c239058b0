// Flavours and visuals. Not yet: no flavour is assigned and no visual is reset.
#include "objects/flavours.h"

// Assigns no flavour yet.
void prepare_flavours() {}

// Resets nothing and loads no preference file yet.
void restore_default_visuals() {}
