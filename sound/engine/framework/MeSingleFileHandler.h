// The handlers of single-resource files: a MIDI file holds one sequence, a WAVE file one wave.
#pragma once

struct MeEngine;
struct MeRegistry;
struct MeResTree;

int me_register_wave_file_handler(MeEngine* engine, MeRegistry* registry, MeResTree* tree);
int me_register_midi_file_handler(MeEngine* engine, MeRegistry* registry, MeResTree* tree);
