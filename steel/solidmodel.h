// Member solid model file: the regions of a section swept along a straight
// member axis and appended to a text file as a faceted surface - one
// four-cornered side face per polygon segment, one end face per region at
// each end, every face with its normal and every corner with its position
// and a smoothing normal. Section coordinates are centimetres; the file is
// in metres (x 0.01), numbers "%.5f" in the C locale's form.
#pragma once

struct SecModel;

// Writes the section of `model` (turned into the region list with
// `arc_mode` first), or of the current region list when model is null,
// from start point S to end point E of the member axis; M row 0 is the axis
// direction, rows 1 and 2 the directions of the section's y and z axes. The
// region list is emptied in every case, so a second call without a model
// writes nothing. Answers 1 when written (also when there was nothing to
// write), 0 when the file could not be opened or written or an input
// number is not finite (then nothing is appended).
int SecModel_WriteModelFile(SecModel* model, const char* path, int face, int arc_mode, const double S[3],
                            const double E[3], const double M[3][3]);
