// The file handler of bank images, with the probes of both kinds.
#pragma once

struct MeEngine;
struct MeRegistry;
struct MeResTree;

int me_register_bank_image_handler(MeEngine* engine, MeRegistry* registry, MeResTree* tree);
