// The knowledge menus: what the character knows of artifacts, monsters and objects.
// Only the command exists so far, and it does nothing yet.
#pragma once

// Shows the knowledge menu.
void run_knowledge_menu();
