// The components every engine registers at creation, each with its factories, media-type map
// entries and probes (each component's header declares its own registration). me_register_modules
// runs them in a fixed order: the order of probe
// registration decides which probe an untyped open tries first (the newest).
#pragma once

struct MeEngine;
struct MeRegistry;
struct MeResTree;

using MeModuleRegisterFn = int (*)(MeEngine* engine, MeRegistry* registry, MeResTree* tree);

// Runs every module's registration; 5 when any of them failed, else 0.
int me_register_modules(MeEngine* engine);
