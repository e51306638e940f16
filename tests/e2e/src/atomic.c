/* The run-time library's 1- and 2-byte atomic exchange and compare-exchange (linked by default
   with -lvyq): their results and effects on every position of a word, arguments passed
   sign-extended, and lost updates when threads work on neighbouring bytes of one word. */
#include <pthread.h>
#include <stdio.h>

unsigned char __vyq_atomic_exchange_1_via_cmpxchg4(void* p, unsigned char v);
unsigned short __vyq_atomic_exchange_2_via_cmpxchg4(void* p, unsigned short v);
unsigned char __vyq_atomic_compare_exchange_1_via_cmpxchg4(void* p, unsigned char e,
                                                           unsigned char d);
unsigned short __vyq_atomic_compare_exchange_2_via_cmpxchg4(void* p, unsigned short e,
                                                            unsigned short d);

/* The same routines seen with int arguments, as a caller passing signed values does. */
typedef unsigned (*xchg_int_f)(void*, int);
typedef unsigned (*cmpxchg_int_f)(void*, int, int);

static volatile union {
    unsigned int word;
    unsigned char b[4];
    unsigned short h[2];
} u __attribute__((aligned(8)));

static void single(void)
{
    for (int k = 0; k < 4; k++) {
        u.word = 0x11223344;
        unsigned old = __vyq_atomic_exchange_1_via_cmpxchg4((void*)&u.b[k], 0xa5);
        printf("xchg1 @%d: old %#x word %#x\n", k, old, u.word);
        old = __vyq_atomic_compare_exchange_1_via_cmpxchg4((void*)&u.b[k], 0x5a, 0x77);
        printf("cas1 @%d miss: prev %#x word %#x\n", k, old, u.word);
        old = __vyq_atomic_compare_exchange_1_via_cmpxchg4((void*)&u.b[k], 0xa5, 0x77);
        printf("cas1 @%d hit: prev %#x word %#x\n", k, old, u.word);
    }
    for (int k = 0; k < 2; k++) {
        u.word = 0x11223344;
        unsigned old = __vyq_atomic_exchange_2_via_cmpxchg4((void*)&u.h[k], 0xbeef);
        printf("xchg2 @%d: old %#x word %#x\n", 2 * k, old, u.word);
        old = __vyq_atomic_compare_exchange_2_via_cmpxchg4((void*)&u.h[k], 0xbeee, 0x1234);
        printf("cas2 @%d miss: prev %#x word %#x\n", 2 * k, old, u.word);
        old = __vyq_atomic_compare_exchange_2_via_cmpxchg4((void*)&u.h[k], 0xbeef, 0x1234);
        printf("cas2 @%d hit: prev %#x word %#x\n", 2 * k, old, u.word);
    }
    /* Sign-extended arguments touch only the addressed bytes. */
    xchg_int_f x1 = (xchg_int_f)__vyq_atomic_exchange_1_via_cmpxchg4;
    xchg_int_f x2 = (xchg_int_f)__vyq_atomic_exchange_2_via_cmpxchg4;
    cmpxchg_int_f c1 = (cmpxchg_int_f)__vyq_atomic_compare_exchange_1_via_cmpxchg4;
    cmpxchg_int_f c2 = (cmpxchg_int_f)__vyq_atomic_compare_exchange_2_via_cmpxchg4;
    u.word = 0x11223344;
    unsigned old = x1((void*)&u.b[1], -2);
    printf("signed xchg1: old %#x word %#x\n", old, u.word);
    old = c1((void*)&u.b[1], -2, -128);
    printf("signed cas1: prev %#x word %#x\n", old, u.word);
    old = x2((void*)&u.h[0], -3);
    printf("signed xchg2: old %#x word %#x\n", old, u.word);
    old = c2((void*)&u.h[0], -3, -32768);
    printf("signed cas2: prev %#x word %#x\n", old, u.word);
}

enum { ROUNDS = 20000 };
static volatile int go; /* the workers start together, to overlap as much as they can */
static volatile union {
    unsigned int word;
    unsigned char b[4];
    unsigned short h[2];
} shared __attribute__((aligned(8)));

/* Thread k counts its own byte up by compare-exchange and swaps values through another byte
   of its own; any lost update shows as a wrong count or a wrong old value. */
static void* bytes_worker(void* arg)
{
    int k = (int)(long)arg;
    long errors = 0;
    while (!go)
        ;
    for (int i = 0; i < ROUNDS; i++) {
        unsigned char seen = shared.b[k];
        for (;;) {
            unsigned char prev =
                __vyq_atomic_compare_exchange_1_via_cmpxchg4((void*)&shared.b[k], seen, seen + 1);
            if (prev == seen) break;
            errors++; /* nobody else writes this byte */
            seen = prev;
        }
    }
    return (void*)errors;
}

static void* halves_worker(void* arg)
{
    int k = (int)(long)arg;
    long errors = 0;
    unsigned short last = 0;
    while (!go)
        ;
    for (int i = 1; i <= ROUNDS; i++) {
        unsigned short old = __vyq_atomic_exchange_2_via_cmpxchg4((void*)&shared.h[k], i);
        if (old != last) errors++;
        last = i;
    }
    return (void*)errors;
}

static void threads(void* (*worker)(void*), int n, const char* what)
{
    pthread_t t[4];
    long errors = 0;
    shared.word = 0;
    go = 0;
    for (int k = 0; k < n; k++)
        pthread_create(&t[k], 0, worker, (void*)(long)k);
    go = 1;
    for (int k = 0; k < n; k++) {
        void* r;
        pthread_join(t[k], &r);
        errors += (long)r;
    }
    printf("%s: word %#x, errors %ld\n", what, shared.word, errors);
}

int main(void)
{
    single();
    threads(bytes_worker, 4, "4 threads, 1-byte compare-exchange");
    threads(halves_worker, 2, "2 threads, 2-byte exchange");
    return 0;
}
