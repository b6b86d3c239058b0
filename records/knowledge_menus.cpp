// Knowledge menus. Not yet: no menu is shown.
#include "records/knowledge_menus.h"

// Does nothing yet: shows nothing and uses no energy.
void run_knowledge_menu() {}
