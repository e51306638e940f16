// The meta IR's questions about operations at either level: control, start, division and
// unsigned compares, result kinds, distances in elements, the partner argument, reproducibility,
// and small setters and list utilities.
#ifndef VYQ_IRV7N_METAIR_PREDICATES_H
#define VYQ_IRV7N_METAIR_PREDICATES_H

int metair_IsOperFloatDiv(const void* op);
int metair_IsOperControl(const void* op);
int metair_IsOperIBranch(const void* op);
int metair_IsOperStart(const void* op);
int metair_IsOperCmpUnsigned(const void* op);
int metair_IsOperDivModI(const void* op);
int metair_IsOperDivIU(const void* op);
// wuq only: the operation's class is an integer class.
int metair_IsOperConstIntegral(const void* op);
int metair_IsOperResSizeConst(const void* op);
// irv7n only.
int metair_IsOperResExt(const void* op);
int metair_IsOperDefBReg(const void* op);
int metair_IsOperDefGlobReg(const void* op);
int metair_IsOperDefPhysRegPar(const void* op);
int metair_IsOperAccessPrivilegedReg(const void* op);
// irv7n (0 on wuq): a data-flow user of the result reads it in another format; the result
// register has one definition (or two, the first user being GETFMT); the array-unit register
// encoded in the operation is of type 12; the description marks floating operands.
int metair_IsOperResMultiFmtUse(const void* op);
int metair_IsOperUseFPFRArith(const void* op);
int metair_IsOperResRegHasOneDef(const void* op);
int metair_IsAAURWOperBFDef(const void* op);
// irv7n, level not read: conversions with traps, array-unit accesses and test loads keep their
// predicate.
int metair_IsOperCanBeRmPredct(const void* op);
// A byte distance between memory accesses in elements of the access (irv7n), or in bytes
// (wuq). An operation that accesses no memory is an internal error.
long metair_GetUniDistance(const void* op, long distance);
// Of a two-argument operation, the other argument (the first unless arg is the first).
void* metair_GetCoArg(const void* op, const void* arg);


// irv7n, level not read: RD of a system register or WR into one.
int metair_IsOperReadWriteSysReg(const void* op);
// wuq: RETVAL, RET, END; irv7n: END or STOP, or after a return; never after a BRANCH.
int metair_IsOperUncondBranchUpgr(const void* op);
int metair_GetOperAsmInlineFlag(const void* op);
void metair_SetOperAsmInlineFlag(void* op, unsigned flag);
// irv7n, level not read: some result (for inline assembly also a written descriptor operand),
// respectively some argument, equals the operand.
int metair_IsOperDefineArg(const void* op, const void* operand);
int metair_IsOperReadArg(const void* op, const void* operand);
// Level 2 only: some result holds the variable.
int metair_IsOperWriteToObj(void* op, const void* var);
// wuq: -1; irv7n: the recovery index. The setter is level 2 only.
int metair_GetOperRecovIndex(const void* op);
void metair_SetOperRecovIndex(void* op, int index);
// wuq: null; irv7n: the recovery node of a speculative access. The setter is level 2 only.
void* metair_GetOperRecovNode(const void* op);
void metair_SetOperRecovNode(void* op, void* node);
// The interprocedural and data-flow analysis records of the operation, at either level.
void metair_SetOperIPARes(void* op, void* rec);
void metair_SetOperDFARes(void* op, void* rec);
// irv7n: whether executing the operation again gives the same effect: data-flow operations,
// preparations and branches, and plain loads and stores without side effects.
int metair_IsOperReproducible(const void* op);
// A system-register operand of the graphics or floating-point status register (1 or 4).
int irv7n_IsOperandSysFloat(const void* operand);

// ---- Utilities ----
// Marks every operation a list holds; removes the units of marked operations (the new head).
void metair_MarkOpersList(struct list_Unit_r* list, unsigned marker);
struct list_Unit_r* metair_DeleteMarkedOpersFromList(struct list_Unit_r* list, unsigned marker);
// irv7n: every argument from first through last that holds the variable reads def's first result
// register instead (no data-flow edge).
void metair_ReplaceOpersObjByOperRes(void* first, void* last, void* var, void* def);
// irv7n: the variables an operation touches (its memory variable, those its arguments hold and
// that of its described result) into a pointer set, each once.
void metair_PutOperObjsIntoSet(void* op, struct hash_Table_r* set);
// The value of an integer constant argument (an irv7n constant operand, a wuq CONST) as a value
// record of its byte size, zero-extended to the argument's size; null for anything else.
void* metair_GetArgNumericValue(struct nv_Table_r* pool, const void* arg);
// The control transfer's first argument becomes an address literal (kind 2) of the target's
// identifying number, numbered by the level.
void metair_ChangeCTOperTargetOper(void* ctOp, void* target);
// irv7n: the variable of the first argument whose register also holds var; null when none.
void* metair_FindArgObjByOperRes(void* var, void* op);
// wuq: the class's data size (of the written value's class for WRITE and WR_FIELD); irv7n: a
// store's access size, 4 for a call, else the described result format.
unsigned metair_GetOperResSize(const void* op);
// wuq: the operation; irv7n: the first result (of all results for a call).
void* metair_GetOperResultExt(void* op);
// wuq: -1; irv7n: the definitions of the argument's register.
int metair_GetArgRegNumDefs(void* form, const void* arg);
void metair_RmOper(void* op);
void metair_LinkOpers(void* first, void* second);
// irv7n, level not read: op right after pos (nothing when it stands there).
void metair_MoveOper(void* op, void* pos);
// Level 2 only: the argument becomes the temporary operand (released); def (may be null) its
// data-flow definition.
void metair_ChangeOperandToOperand(void* op, void* arg, void* temp, void* def);
// wuq: 0. irv7n: a first result of format 8 becomes 10; answers whether it did.
int metair_ExpandOperFPRes(void* op);
// Clears the guarded bit (18) of the operation's predicate count field.
void irv7n_ResetOperModeCond(void* op);
// A copy of the value (a temporary, released) whose tag is 0 (PUTTAGs/d/x by format 4, 8, 10),
// after pos; wuq: null. The Res form copies the operation's first result.
void* metair_SuppressArgDefect(void* value, void* unused, void* def, void* pos);
void* metair_SuppressResDefect(void* op, void* pos);

#endif
