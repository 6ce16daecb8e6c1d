/* The simplest program that does the same I/O as quadratic, for the whole-run benchmark only:
 * fopen, fscanf, printf and fprintf of the same lines, a file named null, the C library's sqrt.
 * The texts are the same Windows-1251 bytes, written as escapes. */
#include <math.h>
#include <stdio.h>

int main(void) {
    FILE* null_file = fopen("null", "w");
    if (null_file != NULL) {
        fclose(null_file);
    }
    double a, b, c;
    char extra;
    FILE* in = fopen("input.txt", "r");
    if (in == NULL) {
        printf("\xCE\xF8\xE8\xE1\xEA\xE0\n");
        return -1;
    }
    if (fscanf(in, "%lf %lf %lf", &a, &b, &c) != 3 || fscanf(in, " %c", &extra) == 1) {
        fclose(in);
        printf("\xCE\xF8\xE8\xE1\xEA\xE0\n");
        return -1;
    }
    fclose(in);
    /* "Коэффициенты успешно считаны: a = %.2f, b = %.2f, c = %.2f\n" */
    printf(
        "\xCA\xEE\xFD\xF4\xF4\xE8\xF6\xE8\xE5\xED\xF2\xFB \xF3\xF1\xEF\xE5\xF8\xED\xEE "
        "\xF1\xF7\xE8\xF2\xE0\xED\xFB: a = %.2f, b = %.2f, c = %.2f\n",
        a, b, c);
    const double D = b * b - 4 * a * c;
    const double root1 = (-b + sqrt(D)) / (2 * a);
    const double root2 = (-b - sqrt(D)) / (2 * a);
    /* "Два корня: %.2f и %.2f\n" */
    printf("\xC4\xE2\xE0 \xEA\xEE\xF0\xED\xFF: %.2f \xE8 %.2f\n", root1, root2);
    FILE* out = fopen("output.txt", "w");
    if (out == NULL) {
        return 0;
    }
    /* "Коэффициенты уравнения: ...", "Дискриминант D = ...", "Два корня: ..." */
    fprintf(out,
            "\xCA\xEE\xFD\xF4\xF4\xE8\xF6\xE8\xE5\xED\xF2\xFB \xF3\xF0\xE0\xE2\xED\xE5\xED\xE8\xFF"
            ": a = %.2f, b = %.2f, c = %.2f\r\n",
            a, b, c);
    fprintf(out, "\xC4\xE8\xF1\xEA\xF0\xE8\xEC\xE8\xED\xE0\xED\xF2 D = %.2f\r\n", D);
    fprintf(out, "\xC4\xE2\xE0 \xEA\xEE\xF0\xED\xFF: %.2f \xE8 %.2f\r\n", root1, root2);
    fclose(out);
    /* "Данные успешно записаны в файл!\n" */
    printf(
        "\xC4\xE0\xED\xED\xFB\xE5 \xF3\xF1\xEF\xE5\xF8\xED\xEE \xE7\xE0\xEF\xE8\xF1\xE0\xED\xFB "
        "\xE2 \xF4\xE0\xE9\xEB!\n");
    return 0;
}
